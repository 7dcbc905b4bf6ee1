# SPDX-License-Identifier: GPL-3.0-or-later
# Completes a command line in an interactive zsh of its own, as Tab does, and prints what its
# completion offers, one match a line:
#   zsh -f zsh_capture.zsh COMPLETION_DIR WORK_DIR 'qtedit dump '
zmodload zsh/zpty || exit 2
zpty shell zsh -f -i
zpty -w shell "PROMPT=; RPROMPT=; PS2=; unsetopt BEEP"
zpty -w shell "fpath=(${(q)1} \$fpath)"
zpty -w shell "autoload -Uz compinit && compinit -u -d ${(q)2}/zcompdump"
# Each match a completion function adds is printed too, behind a marker (written so that the
# terminal's echo of this definition does not hold it). compadd's internal calls that only
# fill an array (-O, -A, -D) are passed on as they are.
zpty -w shell 'compadd () {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  local -a hits; builtin compadd -A hits "$@"
  local h; for h in $hits; do print -r -- "${:-<}hit>$h"; done
  builtin compadd "$@"
}'
zpty -w shell 'capture_done() { print -r -- "${:-<}done>"; exit }'
zpty -w shell 'comppostfuncs=(capture_done)'
zpty -w shell "bindkey '^I' complete-word"
zpty -n -w shell "$3"$'\t'
out=
zpty -r shell out '*<done>*'
zpty -d shell
for l in ${(f)out//$'\r'/}; do
  [[ $l == *'<hit>'* ]] && print -r -- ${l#*<hit>}
done
return 0
