// The configuration tree: every user setting and remembered choice, one data
// tree kept for the whole run and stored in QuenbyTallowby_Config.xml in the
// program's folder (document element "Config"). Settings are written into
// the tree when they change; the tree reaches its file at program end.
//
// A configuration file that exists but cannot be read or parsed: the first
// GetConfig throws EFileError naming the file and the reason (the shell shows
// it). The program then runs on a tree holding only the defaults, later
// GetConfig calls return that tree without throwing, and SaveConfig leaves
// the unreadable file untouched, so the user's file is never replaced by
// defaults; the user repairs or deletes it. FreeConfig forgets the failure.
#pragma once

#include "foundation/DataTree.h"

#include <QString>

// The process-wide tree; loaded and completed with defaults on the first call.
// Its keys are read and written through Settings.h.
TDataTreeNode *GetConfig();
// Fills the settings a missing node would leave empty; run right after loading.
void ApplyConfigDefaults(TDataTreeNode *config);
QString ConfigFileName();
// Writes the tree, modified or not; throws EFileError. Does nothing when the
// tree was never loaded or its file could not be read.
void SaveConfig();
// Drops the tree (and any load failure) so that the next GetConfig reloads.
void FreeConfig();
// Whether the file could not be read (this run keeps it unchanged).
bool ConfigLoadFailed();
