#pragma once

#include <QString>

// File names and paths as the programs build them. Paths may use "\" or "/"
// (stored settings come from both worlds); the functions keep what they get.
namespace zq::util {

// Options of MakeValidFileName.
enum class FileNameChars {
    Required = 0,        // only \ / : * ? < > | " and control characters
    AlsoPunctuation = 1, // also ! ; [ ] { }
    AlsoBlanks = 2,      // also the blank
    PunctuationAndBlanks = 3,
};

// Folder and name with exactly one separator between them; both trimmed.
// An empty folder gives the name, an empty name the folder.
QString JoinPath(const QString& folder, const QString& name);

// false when the folder part is at least two characters long and its second
// is ":" or it begins with "\\"; true otherwise. A name beginning with "/" is
// absolute too: on this system that is the root.
bool IsRelativePath(const QString& fileName);

// Makes an empty file "_zq<unique>.tmp" in the folder (created alone, never
// one that exists) and gives its path; false with the message "VIGA: Ei
// saanud ajutise faili nime." through the installed dialogs when it cannot.
bool MakeTempFileName(const QString& folder, QString& fileName);

// Every character file names cannot hold becomes "_": \ / : * ? < > | " and
// control characters always, ! ; [ ] { } and the blank as asked. With
// throughAnsi the text first goes through Windows-1257 (characters it lacks
// become "?" and so "_"). A name of dots only ("." or "..") becomes
// underscores of the same length, so the result is always one plain name
// inside a folder, never a path.
void MakeValidFileName(QString& text, FileNameChars also = FileNameChars::Required, bool throughAnsi = false);
QString validFileName(const QString& text, FileNameChars also = FileNameChars::Required,
                      bool throughAnsi = false);

// A file name from outside (an attachment's stored name, a name in a
// received file) as a path inside folder: only its last component, made
// valid; an empty result becomes "_".
QString filePathInFolder(const QString& folder, const QString& untrustedName);

// The file-name part of the path (after the last "\" or "/") split into the
// name without extension and the extension with its dot ("" when none).
void SplitFileNameExt(const QString& path, QString* extension, QString& name);

} // namespace zq::util
