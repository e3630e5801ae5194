// The asset import's reading of a file (assets/data/pohivaradimp): both
// layouts, the date row, the rows read and the rows without a group.
//
// Input: one option byte (bit 0: the rows-without-group question is
// answered OK), then the file's bytes, read ";"-separated with LF rows.
// Checks: only EZQError comes out; every row read has a group and a name,
// rows come in file order; a transition date is the first day of a month.

#include "assets/data/pohivaradimp.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "fuzz/fuzz_support.h"
#include "ui/framework/ehtextfileimp.h"

#include <QBuffer>

using namespace zq::util;

namespace {

// Reads the fuzzer's bytes as a ";"-separated file with a header row.
class BytesFile final : public zq::assets::TPvImportChoices {
public:
    explicit BytesFile(QByteArray& bytes)
        : m_bytes(bytes) {}
    bool chooseFile(zq::ui::TEHTextFileImp& reader, const QString&) override {
        reader.SetAutoAnalyse(false);
        reader.SetFieldSeparator(u';');
        reader.SetLFO(zq::ui::TLineEndTypes::LineEndN);
        reader.SetHasHeaderRow(true);
        reader.SetStartFromRow(1);
        QBuffer buffer(&m_bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.Open(buffer);
        return true;
    }

private:
    QByteArray& m_bytes;
};

class ReadOnly : public zq::assets::TdmPohivaradImpBase {
public:
    explicit ReadOnly(zq::assets::TPvImportChoices& file)
        : TdmPohivaradImpBase(&file) {}
    bool Validate(QStringList*) override {
        int previous = 0;
        for (const zq::assets::TPvImpRida& r : Rows()) {
            zqfuzz::check(!r.pohivaragrupp.isEmpty() && !r.nimetus.isEmpty(), "a row without group or name");
            zqfuzz::check(r.reaNr > previous, "rows out of file order");
            previous = r.reaNr;
        }
        if (TransitionDate().isValid())
            zqfuzz::check(TransitionDate().day() == 1, "a transition date inside a month");
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const uint8_t options = in.takeByte();
    QByteArray bytes = in.rest();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    dialogs.Answer((options & 1) ? DialogAnswer::Ok : DialogAnswer::Cancel);
    BytesFile file(bytes);
    ReadOnly imp(file);
    QStringList errors;
    try {
        imp.Import(&errors);
    } catch (const EZQError&) {
    }
    return 0;
}
