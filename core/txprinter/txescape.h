#pragma once

#include <QByteArray>
#include <QString>

// The escape notation of printer control codes ("#27#64" for the bytes 27 and
// 64) and the code pages a text printer takes.
namespace zq::txprinter {

// "#" and the decimal value of every byte.
QString Escape(const QByteArray& sData);

// The bytes of an escape text: each number is the byte it names, so that
// Unescape(Escape(b)) is b. Digits before the first "#" form a code too and
// "##" acts as one "#". A number that is not a whole number from 0 to 255
// raises EZQError naming the whole text, before any byte is produced: a
// printer never gets half of a command, nor another byte than the one meant.
QByteArray Unescape(const QString& sText);

// The ANSI code page of the printer texts (Windows-1257).
QByteArray toAnsi(const QString& text);
// ANSI (Windows-1257) bytes to the OEM code page of the printers (IBM775),
// in place and keeping the length; a character IBM775 lacks becomes "?".
void ansiToOem(QByteArray& data);

} // namespace zq::txprinter
