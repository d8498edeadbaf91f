#pragma once

// Installs what a double click on a row of the profile's 履历 page opens: each kind of
// record in its own edit window, read by key as stored now.
void InstallHistoryOpeners();
