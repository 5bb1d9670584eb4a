// Which release of the shell wrote the stored tools, and what the shell does
// about it at start-up. Model file.
#pragma once

// This program: release 1, version 40 ("1.4a"), compared as 140.
constexpr unsigned kOwnRelease = 1;
constexpr unsigned kOwnVersion = 40;
constexpr unsigned kOwnVersionNumber = kOwnRelease * 100 + kOwnVersion;

enum class VersionCase {
  Same,   // read the tools, write nothing
  Fresh,  // a new installation: read whatever there is, record our version
  Older,  // ask whether to update the old tools (message 902)
  Newer,  // tell (message 901), read the tools, never write them back
};

struct VersionCheck {
  VersionCase what;
  unsigned stored;  // the stored release × 100 + version
};

// From the `Release`, `Version` and `Count` keys (each 0 when absent).
// Stored tools with no release or version but a `Count` are version 40 of
// release 0.
VersionCheck DecideVersion(unsigned release, unsigned version, int count);
