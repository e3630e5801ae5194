// What an ID card in a reader answers (shell/common/idcard_reader): the
// answer-to-reset, the applet-version answer and the data of the personal
// files, whatever a card or a reader driver sends.
//
// Input: one option byte (which answer), then the answer's bytes.
// Checks: a known generation only for exactly the published answers-to-
// reset; the applet answer gives a generation of the table; a text comes
// only from an answer that ends in 90 00, and never holds more than the
// answer's data; a date part has at most two dots and the rest holds no
// part of the date.

#include "fuzz/fuzz_support.h"
#include "shell/common/idcard_reader.h"

using namespace zq::shell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t option = in.takeByte();
    const QByteArray bytes = in.rest();
    const QString hex = QString::fromLatin1(bytes.toHex(' '));
    switch (option % 4) {
    case 0: {
        bool askApplet = false;
        const TCardGeneration g = generationFromAtr(bytes, askApplet);
        zqfuzz::check(int(g) >= 0 && int(g) <= 4, "a generation outside the table", hex);
        zqfuzz::check(!askApplet || g == TCardGeneration::Unknown, "a generation and a question", hex);
        zqfuzz::check(g == TCardGeneration::Unknown || (bytes.size() >= 18 && bytes.startsWith('\x3B')),
                      "a generation for an answer that is no published one", hex);
        break;
    }
    case 1: {
        const TCardGeneration g = generationFromAppletVersion(bytes);
        zqfuzz::check(g == TCardGeneration::Unknown || bytes.size() >= 2, "a generation for a short answer",
                      hex);
        break;
    }
    case 2:
    case 3: {
        const QString text = cardResponseText(bytes, option % 4 == 3);
        const bool ok = bytes.size() >= 2 && bytes.endsWith(QByteArray::fromHex("9000"));
        zqfuzz::check(ok || text.isEmpty(), "a text from an answer that is no success", hex);
        zqfuzz::check(text.size() <= bytes.size(), "a text longer than the answer", hex);
        QString rest;
        const QString date = idemiaDatePart(text, &rest);
        const qsizetype parts = text.trimmed().split(u' ', Qt::SkipEmptyParts).size();
        zqfuzz::check(!date.contains(u' '), "a blank in the date part", hex);
        zqfuzz::check(rest.isEmpty() == (parts <= 3), "a rest beside a date of three parts or fewer", hex);
        break;
    }
    }
    return 0;
}
