/*
 * Writes and checks the long-name companion of a tree cache file. EncodeTreeNames lays down the
 * header (magic, version, cache size, FNV-1a fingerprint of the cache bytes, record count) and
 * then one record per used slot. DecodeTreeNames first checks that header against the cache bytes
 * and the tree just decoded from them, then reads each record through Reader and vets its names
 * with PlainName and ValidUtf8. tree.names is replaced only when every check passes; any failure
 * leaves it empty.
 */
#include "shell/tree/treenames.h"

#include <cstring>

#include "common/textfmt.h"

namespace {

constexpr char kMagic[4] = {'M', 'V', 'L', 'W'};
// 20 bytes: 4 magic, 2 version, 4 cache size, 8 fingerprint, 2 record count.
constexpr std::size_t kHeader = 4 + 2 + 4 + 8 + 2;
constexpr std::uint8_t kUnusable = 1;

// Little-endian, low byte first: 0x0102 in two bytes gives 02 01.
void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  Put(out, s.size(), 2);
  out.insert(out.end(), s.begin(), s.end());
}

class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool Get(std::uint64_t& v, int bytes) {
    // at_ never passes n_, so the subtraction cannot wrap; a short read fails before consuming
    // anything.
    if (n_ - at_ < static_cast<std::size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p_[at_++]) << (8 * i);
    return true;
  }
  bool Text(std::string& s, std::size_t most) {
    std::uint64_t len = 0;
    // The length is checked against both the caller's limit and the bytes left before any copy.
    if (!Get(len, 2) || len > most || n_ - at_ < len) return false;
    s.assign(reinterpret_cast<const char*>(p_ + at_), static_cast<std::size_t>(len));
    at_ += static_cast<std::size_t>(len);
    return true;
  }
  bool AtEnd() const { return at_ == n_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t at_ = 0;
};

// No separator, drive colon or control character, as in a name the file
// system listed; any non-ASCII byte is left for the UTF-8 check.
bool PlainName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (char c : s)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Lead byte decides the trailing count: 110xxxxx one, 1110xxxx two, 11110xxx three; a stray
    // continuation byte or F8..FF gives -1.
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (more < 0 || s.size() - i <= static_cast<std::size_t>(more)) return false;
    // Lead payload mask: 0x1F for two-byte, 0x0F for three-byte, 0x07 for four-byte forms.
    std::uint32_t cp = more == 0 ? c : c & (0x3Fu >> more);
    for (int k = 1; k <= more; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // Overlong forms fail here, e.g. C0 80 decodes to 0, below 0x80; F5..F7 leads pass the lead
    // test but exceed U+10FFFF.
    static const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

}  // namespace

std::string TreeNamesName(const std::string& shellDir, int drive) {
  return FormatText("%s\\mavlen.w%c", shellDir, DriveLetter(drive));
}

// 64-bit FNV-1a with its standard offset basis and prime; an empty buffer yields the offset basis.
std::uint64_t TreeCacheFingerprint(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::uint8_t> EncodeTreeNames(const DirTree& tree,
                                          const std::vector<std::uint8_t>& cache) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  Put(out, kTreeNamesVersion, 2);
  Put(out, cache.size(), 4);
  Put(out, TreeCacheFingerprint(cache.data(), cache.size()), 8);
  Put(out, static_cast<std::uint64_t>(tree.count), 2);
  static const NodeLongName none;
  for (std::size_t i = 1; i < tree.nodes.size(); ++i) {
    // Slots with index 0 are unused and get no record.
    if (tree.nodes[i].index == 0) continue;
    const NodeLongName& n = i < tree.names.size() ? tree.names[i] : none;
    Put(out, i, 2);
    out.push_back(n.unusable ? kUnusable : 0);
    // An empty shown name falls back to the node's 8.3 name, since the decoder rejects an empty
    // one.
    PutText(out, n.shown.empty() ? std::string(NodeName(tree.nodes[i])) : n.shown);
    PutText(out, n.ansi);
  }
  return out;
}

bool DecodeTreeNames(DirTree& tree, const std::uint8_t* data, std::size_t size,
                     const std::uint8_t* cache, std::size_t cacheSize) {
  tree.names.clear();
  // With at least kHeader bytes the four header reads below cannot fail, so their results go
  // unchecked.
  if (size < kHeader || std::memcmp(data, kMagic, 4) != 0) return false;
  Reader r(data + 4, size - 4);
  std::uint64_t version = 0, stored = 0, print = 0, records = 0;
  r.Get(version, 2);
  r.Get(stored, 4);
  r.Get(print, 8);
  r.Get(records, 2);
  if (version != kTreeNamesVersion || stored != cacheSize ||
      print != TreeCacheFingerprint(cache, cacheSize) || tree.count < 0 ||
      records != static_cast<std::uint64_t>(tree.count))
    return false;
  // One entry per node; slots without a record keep a default name.
  std::vector<NodeLongName> names(tree.nodes.size());
  std::uint64_t last = 0;
  for (std::uint64_t k = 0; k < records; ++k) {
    std::uint64_t slot = 0, flags = 0;
    NodeLongName n;
    if (!r.Get(slot, 2) || !r.Get(flags, 1) || !r.Text(n.shown, kMaxShownBytes) ||
        !r.Text(n.ansi, kLongestPath - 1))
      return false;
    // Slots must rise strictly and name used nodes; last starting at 0 also rules out the root
    // slot and duplicates.
    if (slot <= last || slot >= tree.nodes.size() || tree.nodes[slot].index == 0) return false;
    if ((flags & ~std::uint64_t{kUnusable}) != 0) return false;
    n.unusable = (flags & kUnusable) != 0;
    if (!PlainName(n.shown) || !ValidUtf8(n.shown)) return false;
    // An unusable name must carry no ANSI spelling; a usable one may have none or a plain one.
    if (n.unusable ? !n.ansi.empty() : !n.ansi.empty() && !PlainName(n.ansi)) return false;
    names[slot] = std::move(n);
    last = slot;
  }
  // Trailing bytes after the last record reject the whole file.
  if (!r.AtEnd()) return false;
  // Rising slots, one per used slot: every used slot has its name.
  tree.names = std::move(names);
  return true;
}
