// The stock document's rows import (warehouse/stockdocs/ldokrowsio): a text
// file read through the text reader, its columns mapped to the grid's
// targets by position, each file row appended, typed and posted.
//
// Input: one option byte (bit 0: the item column mapped, bit 1: the user
// answers Cancel at a row without an item), then the file's bytes with a
// header row and ';' between columns.
// Checks: only EZQError comes out; never more rows posted than file rows;
// the reader is closed afterwards; a stopped import leaves exactly one row
// unposted; a value written is the file's text trimmed.

#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "fuzz/fuzz_support.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/stockdocs/ldokrowsio.h"

#include <QBuffer>

using namespace zq::util;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t options = in.takeByte();
    QByteArray bytes = in.rest();
    const QList<zq::stockdocs::TLDokGridColumn> grid = {
        {QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), true, false},
        {QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, false},
        {QStringLiteral("Nimetus"), QStringLiteral("LISASTR"), true, false},
    };
    const zq::stockdocs::TLDokImportTargets targets = zq::stockdocs::LDokImportTargets(grid);

    zq::ui::TEHTextFileImp reader;
    reader.SetFieldSeparator(QLatin1Char(';'));
    reader.SetHasHeaderRow(true);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        reader.Open(buffer);
    } catch (const EZQError&) {
        return 0;
    }
    // The header's columns to the targets by position.
    QStringList mapped;
    const QStringList header = reader.headerNames();
    for (int i = 0; i < targets.titles.size(); ++i) {
        const bool skip = i == targets.itemIndex && !(options & 1);
        mapped << targets.titles[i] + QLatin1Char('=') + (skip ? QString() : header.value(i));
    }
    int fileRows = 0;
    for (bool more = reader.FirstRow(true); more && fileRows <= bytes.size(); more = reader.NextRow())
        ++fileRows;

    zq::db::MemDataSet rows;
    for (const QString& name : targets.fieldNames)
        rows.addField(name, zq::db::FieldType::VarChar, 4000);
    rows.open();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    for (int i = 0; i <= fileRows; ++i)
        dialogs.Answer(options & 2 ? DialogAnswer::Cancel : DialogAnswer::Ok);
    try {
        const auto result =
            zq::stockdocs::ImportLDokRows(reader, rows, targets, mapped, QStringLiteral("Import"));
        zqfuzz::check(result.posted <= fileRows, "more rows posted than the file has");
        zqfuzz::check(!result.stopped || rows.isEditing(), "a stopped import without its unposted row");
        zqfuzz::check(result.stopped || !rows.isEditing(), "a row left unposted without a stop");
        for (rows.first(); !rows.eof(); rows.next())
            for (const QString& name : targets.fieldNames) {
                const QString v = rows.value(name).toString();
                zqfuzz::check(v == v.trimmed(), "a value written untrimmed", v);
            }
    } catch (const EZQError&) {
    }
    zqfuzz::check(!reader.GetIsActive(), "the reader left open");
    return 0;
}
