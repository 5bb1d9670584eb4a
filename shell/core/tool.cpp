/*
 * Owns every Tool in generation-checked slots and routes model reports, change marks and picture
 * releases through installed hooks.
 */
#include "shell/core/tool.h"

#include <algorithm>

namespace {
ModelHooks g_hooks;

void ReleasePicture(void* picture) {
  if (picture && g_hooks.releasePicture) g_hooks.releasePicture(picture);
}
}  // namespace

std::uint16_t RepairDisplay(std::uint16_t display, ToolType type) {
  auto d = static_cast<std::uint16_t>(display & kDisplayBits);
  // Every type other than Dir and Tree gets the no-directory-name bit forced on.
  if (type != ToolType::Dir && type != ToolType::Tree)
    d = static_cast<std::uint16_t>(d | kNoDirName);
  if (type == ToolType::File && PictureIndex(d) >= kUserPictureCount) d = WithPictureIndex(d, 0);
  return d;
}

ToolHandle ToolStore::Allocate() {
  // The lowest free slot keeps the table small after removals; no slot
  // below `firstFree_` is free, so a load of many tools is not a search
  // from the start for each.
  std::size_t i = firstFree_;
  while (i < slots_.size() && slots_[i].tool) ++i;
  // Slots below i are all in use, so the next search can start past it.
  firstFree_ = i + 1;
  if (i == slots_.size()) {
    // A slot index must fit in the handle's low 16 bits.
    if (slots_.size() >= 0xFFFF) return 0;
    slots_.emplace_back();
  }
  Slot& s = slots_[i];
  s.tool = std::make_unique<Tool>();
  // Example: slot index 2 with generation 1 gives the handle 0x00010003.
  ToolHandle h = (static_cast<ToolHandle>(s.generation) << 16) | static_cast<ToolHandle>(i + 1);
  s.tool->self = h;
  ++count_;
  return h;
}

Tool* ToolStore::Lock(ToolHandle h) {
  std::size_t index = h & 0xFFFF;
  if (index == 0 || index > slots_.size()) return nullptr;
  Slot& s = slots_[index - 1];
  // A handle from an older generation of this slot fails here.
  if (!s.tool || s.generation != (h >> 16)) return nullptr;
  return s.tool.get();
}

bool ToolStore::Free(ToolHandle h) {
  if (!Lock(h)) return false;
  Slot& s = slots_[(h & 0xFFFF) - 1];
  ReleasePicture(s.tool->picture);
  s.tool.reset();
  // Bumping the generation makes every handle given out for this slot stop resolving.
  s.generation = static_cast<std::uint16_t>(s.generation + 1);
  --count_;
  // A freed slot lower than firstFree_ becomes the next place to search.
  firstFree_ = std::min(firstFree_, static_cast<std::size_t>((h & 0xFFFF) - 1));
  return true;
}

std::vector<ToolHandle> ToolStore::All() const {
  std::vector<ToolHandle> all;
  for (const Slot& s : slots_)
    if (s.tool) all.push_back(s.tool->self);
  return all;
}

void ToolStore::Clear() {
  // Generations survive, so handles from before the clear stay dead.
  for (Slot& s : slots_) {
    if (s.tool) {
      s.generation = static_cast<std::uint16_t>(s.generation + 1);
      ReleasePicture(s.tool->picture);
    }
    s.tool.reset();
  }
  count_ = 0;
  firstFree_ = 0;
}

ToolStore& Tools() {
  static ToolStore store;
  return store;
}

std::string ReadToolText(const Tool* tool, const std::string& field) {
  // A null tool reads as empty text instead of the field.
  return tool ? field : std::string();
}

int SetToolText(std::string& field, std::string_view text) {
  field.assign(text.data(), text.size());
  return 1;
}

std::string DupText(std::string_view text) { return std::string(text); }

void SetModelHooks(const ModelHooks& hooks) { g_hooks = hooks; }

int ModelReport(const char* source, int line, int id) {
  return g_hooks.report ? g_hooks.report(source, line, id) : 0;
}

void MarkModified() {
  if (g_hooks.modified) g_hooks.modified();
}
