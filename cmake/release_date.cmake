# SPDX-License-Identifier: GPL-3.0-or-later
# The date of a release as CHANGELOG.md heads it ("## VERSION (YYYY-MM-DD)"), in seconds since
# 1970-01-01 00:00 UTC: the date the Debian changelog is signed on, and the time of every file
# in the package.

# Days since 1970-01-01 of a date of the Gregorian calendar.
function(days_from_civil year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR mp "${month} + 9")
  else()
    math(EXPR mp "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR yoe "${year} - ${era} * 400")
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# The seconds of midnight UTC of "YYYY-MM-DD"; a fatal error, naming `source`, for another form.
function(release_epoch date source out)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "${source}: \"${date}\" is not a date (YYYY-MM-DD)")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  # Without the leading zero: math() takes "08" for no number.
  string(REGEX REPLACE "^0" "" month "${month}")
  string(REGEX REPLACE "^0" "" day "${day}")
  days_from_civil(${year} ${month} ${day} days)
  math(EXPR epoch "${days} * 86400")
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# The date of the newest release in the changelog `file`, as release_epoch gives it.
function(newest_release_epoch file out)
  file(STRINGS "${file}" headings REGEX "^## ")
  list(GET headings 0 newest)
  if(NOT newest MATCHES "^## +[^ ]+ +\\(([^)]*)\\) *$")
    message(FATAL_ERROR "${file}: \"${newest}\" lacks its date: ## VERSION (YYYY-MM-DD)")
  endif()
  release_epoch("${CMAKE_MATCH_1}" "${file}" epoch)
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
