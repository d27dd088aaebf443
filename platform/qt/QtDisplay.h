#pragma once
// The display the program shows itself on: the window system's start on it, and the end
// of the run when it goes away.

namespace platform {

// Makes the window system's application object on `argc` and `argv`. Where there is no
// display to show windows on (DISPLAY naming no server, a Wayland session without its
// compositor), the toolkit would abort with advice to reinstall the program and leave a
// core dump; instead one line on standard error names the display and the toolkit's
// reason, and the program exits with code 1. The toolkit's warnings of a start that
// succeeds are passed on as they came.
void StartWindowSystem(int& argc, char** argv);

// Runs `onLost` when the display's connection breaks (the X server or the compositor
// ended, as at a logout). The toolkit ends the process with exit code 1 right after
// (without a display nothing can go on), so `onLost` is the program's last chance to keep
// what it keeps at its end. Null removes it.
void SetDisplayLostHandler(void (*onLost)());

}  // namespace platform
