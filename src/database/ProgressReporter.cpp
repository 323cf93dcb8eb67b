// Anchors the interface's virtual table in one object file.
#include "database/ProgressReporter.h"

TProgressReporter::~TProgressReporter() = default;
