// The start of the window system on its display, and the display's end under the run.

#include "platform/qt/QtDisplay.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

// What the toolkit says while it starts, kept until it is known whether the start worked.
struct TStartMessage {
  QtMsgType Type;
  std::string Category, File, Function;
  int Line;
  QString Text;
};

std::string Kept(const char* text) { return text != nullptr ? text : ""; }

QtMessageHandler PassOn = nullptr;  // the handler before ours: the toolkit's own
bool Starting = false;
std::vector<TStartMessage> StartMessages;
void (*DisplayLost)() = nullptr;

// The messages with which the toolkit says that its display connection broke, just
// before it ends the process (X11 and Wayland, in the words of their plugins).
bool SaysConnectionBroke(const QString& text) {
  return text.startsWith(QLatin1String("The X11 connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

// The displays the toolkit may have tried, by the variables that name them.
std::string DisplayNames() {
  std::string names;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (!names.empty()) names += ", ";
    names += std::string(variable) + "=" + value;
  }
  return names.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : names;
}

// Why the start failed: what the platform plugins said (not the plugin loader's general
// words), or else the first line of the toolkit's own.
std::string StartFailure(const QString& fatal) {
  std::string reasons;
  for (const TStartMessage& message : StartMessages) {
    if (message.Category == "qt.qpa.plugin" || message.Type == QtFatalMsg) continue;
    if (!reasons.empty()) reasons += "; ";
    reasons += message.Text.trimmed().toStdString();
  }
  return reasons.empty() ? fatal.section(QLatin1Char('\n'), 0, 0).toStdString() : reasons;
}

void PassOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (PassOn != nullptr) {
    PassOn(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (Starting) {
    if (type == QtFatalMsg) {
      std::fprintf(stderr, "%s: cannot open the display (%s): %s\n", program_invocation_short_name,
                   DisplayNames().c_str(), StartFailure(text).c_str());
      std::_Exit(EXIT_FAILURE);
    }
    StartMessages.push_back(
        {type, Kept(context.category), Kept(context.file), Kept(context.function), context.line, text});
    return;
  }
  PassOnMessage(type, context, text);
  if (type != QtFatalMsg && DisplayLost != nullptr && SaysConnectionBroke(text)) DisplayLost();
}

}  // namespace

void StartWindowSystem(int& argc, char** argv) {
  PassOn = qInstallMessageHandler(HandleMessage);
  Starting = true;
  new QApplication(argc, argv);
  Starting = false;
  for (const TStartMessage& message : StartMessages) {
    const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                     message.Category.c_str());
    PassOnMessage(message.Type, context, message.Text);
  }
  StartMessages.clear();
}

void SetDisplayLostHandler(void (*onLost)()) { DisplayLost = onLost; }

}  // namespace platform
