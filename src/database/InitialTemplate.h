// Where the initial chart of accounts for a new database comes from.
#pragma once

#include <QString>

// The user's own copy in the program's folder when there is one, so that a
// household can shape its own starting chart; otherwise the copy built into
// the program (":/data/InitialTemplate.xml").
QString InitialTemplatePath();
