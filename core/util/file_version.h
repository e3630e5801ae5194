#pragma once

#include <QString>

namespace zq::util {

// File versions. A Linux executable or shared library has no version
// resource, so our programs and plug-ins carry one of their own: a source of
// the file states ZQ_FILE_VERSION(major, minor, release, build) once, which
// puts the text "ZQ$FILEVERSION$major.minor.release.build" into the file.
// GetFileVersionText reads it back as "major.minor.release.build", or gives
// "" when the file cannot be read or carries no such version.
QString GetFileVersionText(const QString& path);

#define ZQ_FILE_VERSION_STR2(x) #x
#define ZQ_FILE_VERSION_STR(x) ZQ_FILE_VERSION_STR2(x)
#define ZQ_FILE_VERSION(major, minor, release, build)                                                        \
    [[gnu::used]] static const char zq_file_version_resource[] =                                             \
        "ZQ$FILEVERSION$" ZQ_FILE_VERSION_STR(major) "." ZQ_FILE_VERSION_STR(minor) "." ZQ_FILE_VERSION_STR( \
            release) "." ZQ_FILE_VERSION_STR(build)

} // namespace zq::util
