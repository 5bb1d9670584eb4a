// The Program Manager group import.
#pragma once

// "&Load Tools": offers the groups of Program Manager for import.
void OfferGroupImport();
