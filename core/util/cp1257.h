#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zq::util {

// Windows-1257 (Baltic), the ANSI code page of texts that older programs
// wrote. Our own table, so that decoding does not depend on whether Qt was
// built with ICU. The bytes 0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98,
// 0x9A, 0x9C and 0x9F that the code page leaves empty decode to the C1
// control of the same value, as Windows does; 0xA1 and 0xA5 decode to U+FFFD.

QString decodeCp1257(QByteArrayView bytes);

// Characters the code page cannot hold become the replacement byte.
QByteArray encodeCp1257(QStringView text, char replacement = '?');

} // namespace zq::util
