# SPDX-License-Identifier: GPL-3.0-or-later
"""Steps of the editor that many journeys take, as a person at the keyboard takes them:
past the title, a frequency typed into channel 00, Quit through File & Quit."""


def start_editor(s, first_channel=None):
    """Past the title to the channel screen; with first_channel, waits until channel 00
    shows that receive frequency."""
    s.wait_for("Version 1.22")
    s.send_keys("Space")
    s.wait_for(" 00  %s" % first_channel if first_channel else "F1/Help Info(H)")


def set_channel_00(s, mhz):
    """Types the receive frequency of channel 00 (the cursor starts on the channel number)
    and goes back to the channel number. Each key that comes back to the channel screen waits
    for the screen it leads to: the screen drops keys typed ahead of it."""
    s.send_keys("Right")
    s.wait_highlight(r"\d{3}\.\d{4}", 7, regex=True)  # on the receive frequency
    s.send_text(mhz[0])
    s.wait_for(" 00  %s  ." % mhz[0])
    s.send_text(mhz[1:])  # the field takes what is typed ahead
    s.send_keys("Enter")
    s.wait_for(" 00  %s.0000" % mhz)
    s.send_keys("Left")
    s.wait_highlight("00", 7)


def quit_editor(s):
    """File & Quit, Quit Editor, Yes; the editor's exit code."""
    s.send_keys("F2")
    s.wait_for("Quit Editor(Q)")
    s.send_text("q")
    s.wait_for("Ending the frequency programming. OK?")
    s.send_text("y")
    return s.wait_exit()


def ask_to_print(s):
    """File & Quit, Print CH Data, Yes to "Printer ready?"; the print then starts."""
    s.send_keys("F2")
    s.wait_for("Print CH Data(P)")
    s.send_text("p")
    s.wait_for("Printer ready?")
    s.send_text("y")
