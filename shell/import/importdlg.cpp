#include "shell/import/importdlg.h"

// Placeholder until the group import is built.
void OfferGroupImport() {}
