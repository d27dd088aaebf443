// The module's resources: menus, accelerator tables, icons and dialog templates by id.

#include "platform/Resources.h"

#include <cstring>

#include <map>

#include "platform/DialogTemplate.h"

namespace platform {

namespace {

// There is one map per kind of resource, keyed by id. Each map holds the address of the caller's
// table, not a copy, so an added resource must outlive every lookup of it.
struct TModuleTables {
  std::map<int, const TMenuResource*> Menus;
  std::map<int, const TAcceleratorTable*> Accelerators;
  std::map<int, const TIconResource*> Icons;
  std::map<int, const TDialogTemplate*> Dialogs;
};

// The tables are a function-local static, so they are built on the first call, including one made
// from another file's start-up code.
TModuleTables& Tables() {
  static TModuleTables tables;
  return tables;
}

template <class T>
const T* FindIn(const std::map<int, const T*>& map, int id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

// Adding a resource whose id is already present replaces the stored pointer, so the last one added
// wins.
void TModule::Add(const TMenuResource& menu) { Tables().Menus[menu.Id] = &menu; }
void TModule::Add(const TAcceleratorTable& accelerators) {
  Tables().Accelerators[accelerators.Id] = &accelerators;
}
void TModule::Add(const TIconResource& icon) { Tables().Icons[icon.Id] = &icon; }
void TModule::Add(const TDialogTemplate& dialog) { Tables().Dialogs[dialog.Id] = &dialog; }
const TMenuResource* TModule::FindMenu(int id) const { return FindIn(Tables().Menus, id); }
const TAcceleratorTable* TModule::FindAccelerators(int id) const {
  return FindIn(Tables().Accelerators, id);
}
const TIconResource* TModule::FindIcon(int id) const { return FindIn(Tables().Icons, id); }
const TDialogTemplate* TModule::FindDialog(int id) const { return FindIn(Tables().Dialogs, id); }

// Out-of-range coordinates, a null row, a row shorter than x + 1 characters, or a character that
// is not a hex digit all give 0. Otherwise 'B' and 'b' both give 11.
int IconPixel(const TIconResource& icon, int x, int y) {
  if (x < 0 || x >= 32 || y < 0 || y >= 32) return 0;
  const char* row = icon.Rows[static_cast<std::size_t>(y)];
  if (row == nullptr || std::strlen(row) <= static_cast<std::size_t>(x)) return 0;
  const char digit = row[x];
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return 0;
}

// Any TModule reads and writes the same static tables through Tables(), since the class keeps no
// members of its own.
TModule& DefaultModule() {
  static TModule module;
  return module;
}

}  // namespace platform
