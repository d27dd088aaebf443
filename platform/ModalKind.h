#pragma once
// The kinds of modal window the layer runs; a test driver tells its scripts which kind
// they run in.

namespace platform {

enum class TModalKind { Dialog, MessageBox, FontChooser };

}  // namespace platform
