// Reads a zip archive back for the tests: entry names with their contents.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Empty when the file is no readable zip archive.
QMap<QString, QByteArray> ArchiveContents(const QString &path);
