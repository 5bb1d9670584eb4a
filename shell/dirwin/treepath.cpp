/*
 * Decides whether one path lies within another. Closing separators are trimmed from both paths
 * first. Then the tree's characters are compared one by one with the path's, after folding case
 * and reading "/" as "\".
 */
#include "shell/dirwin/treepath.h"

#include <cstddef>

namespace {

char Fold(char c) {
  if (c == '/') return '\\';
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

std::string_view WithoutClosingSeparator(std::string_view p) {
  while (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.remove_suffix(1);
  return p;
}

}  // namespace

bool PathIsWithin(std::string_view path, std::string_view tree) {
  path = WithoutClosingSeparator(path);
  tree = WithoutClosingSeparator(tree);
  // A tree that is empty after trimming contains nothing, and a path shorter than the tree cannot
  // lie inside it.
  if (tree.empty() || path.size() < tree.size()) return false;
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (Fold(path[i]) != Fold(tree[i])) return false;
  // "C:\AB" is not within "C:\A".
  return path.size() == tree.size() || Fold(path[tree.size()]) == '\\';
}
