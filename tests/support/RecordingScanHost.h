#pragma once
// The scan's host without a window, for the tests, the fuzzer and the benchmarks: the
// phrase and the Ignore Case box are set by the caller, the list is a vector, messages
// are noted, and processing the window's messages runs what the caller sets (nothing by
// default).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "search/Scan.h"
#include "util/TextHelpers.h"

namespace testsupport {

struct TMessage {
  std::string Text;
  std::string Caption;
  bool Exclamation = false;
  bool operator==(const TMessage&) const = default;
};

class TRecordingHost : public TScanHost {
public:
  void ReadPhrase(char* buffer, std::size_t size) override {
    ReadSize = size;
    CopyText(buffer, size, Phrase);
  }
  bool IgnoreCaseChecked() override { return IgnoreCaseBox; }
  void ClearList() override {
    List.clear();
    ++ClearCalls;
  }
  void AppendToList(const char* entry) override { List.emplace_back(entry); }
  void ShowMessage(const char* text, const char* caption, bool exclamation) override {
    Messages.push_back({text, caption, exclamation});
  }
  void ProcessMessages() override {
    ++ProcessCalls;
    if (OnProcess) OnProcess();
  }

  std::string Phrase;
  bool IgnoreCaseBox = false;
  std::vector<std::string> List;
  std::vector<TMessage> Messages;
  std::function<void()> OnProcess;
  std::size_t ReadSize = 0;
  int ClearCalls = 0;
  int ProcessCalls = 0;
};

}  // namespace testsupport
