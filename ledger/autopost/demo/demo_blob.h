#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zq::autopost {
class ContDesc;
}

namespace zq::autopost::demo {

// A posting description as the stream writer writes it, the bytes a
// KONTEERINGUD row keeps, and the same bytes as an upper-case hex literal
// for a demo script's X'...'.
QByteArray contDescBytes(ContDesc& desc);
QString contDescHex(ContDesc& desc);
// The text as a demo script's SQL string literal, its quotes doubled.
QString sqlQuoted(const QString& text);

// The main of a demo generator: "PROGRAM --sql FILE" writes the script the
// function builds into FILE. 0 when written, 1 when the file cannot be
// written, 2 for other arguments; the messages go to stderr.
int writeDemoSql(int argc, char** argv, const char* program, const std::function<QString()>& sql);

} // namespace zq::autopost::demo
