// The header and the line editor of the statement designer, and the commands
// beside the line list.

#include "core/util/date_text.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/fmdesign.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using zq::util::_;
using zq::util::EZQError;

namespace zq::statements {

namespace {

// "##########0.####": at most four decimals, no group separators.
QString koefText(double value) {
    // Four fixed decimals are written first and then trimmed: 0.25 goes "0.2500" to "0.25", 1.5 to
    // "1.5".
    QString text = QString::number(value, 'f', 4);
    // The decimal point stops this loop, so zeros of the whole part survive: 100 goes "100.0000"
    // to "100." and then "100" below.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // The point is swapped for the user's separator last, because the trimming above looks for a
    // point.
    return text.replace(u'.', zq::util::getFormatSettings().decimalSeparator);
}

// Empty or unreadable text becomes a null date without an error, unlike the line number and the
// coefficient, whose conversion can stop the taking of a line.
QDate dateOf(const QString& text) {
    return zq::util::TryParseDateText(text.trimmed()).value_or(QDate());
}

// Filling controls from the program marks nothing.
class FillingScope {
public:
    // The former value is kept and restored rather than set to false, so a scope opened inside
    // another does not end the outer one early. The destructor also restores it when filling ends
    // in an exception.
    explicit FillingScope(bool& flag)
        : m_flag(flag)
        , m_was(flag) {
        m_flag = true;
    }
    ~FillingScope() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

// --- header ------------------------------------------------------------------

void TfmDesign::PaisKontrollidesse() {
    FillingScope filling(m_filling);
    edAruNimi->setText(m_aru.AruNimi);
    edAruTiitel->setText(m_aru.AruTiitel);
    edKplaan->setText(m_aru.KplaanId);
    edKehtivAlates->setText(zq::util::DateText(m_aru.KehtivAlates));
    edKehtivKuni->setText(zq::util::DateText(m_aru.KehtivKuni));
    edDetExpSummad->setText(m_aru.DetRidadeExpSummad);
}

// The chart kind is not taken here although PaisKontrollidesse shows it. SalvestaAruanne reads
// edKplaan itself, right after calling this.
void TfmDesign::PaisKontrollidest() {
    m_aru.AruNimi = edAruNimi->text();
    m_aru.AruTiitel = edAruTiitel->text();
    // The rate-day group is never shown: the loaded setting stays.
    m_aru.KehtivAlates = dateOf(edKehtivAlates->text());
    m_aru.KehtivKuni = dateOf(edKehtivKuni->text());
    m_aru.DetRidadeExpSummad = edDetExpSummad->text().trimmed();
}

// --- line editor ---------------------------------------------------------------

void TfmDesign::ReaKontrollidesse(TAruMasterRida* line) {
    // One line at most is in edit. A caller first takes the old line with ReaKontrollidest or
    // drops it by clearing m_edited; otherwise its typed text would be overwritten unnoticed.
    if (m_edited)
        throw EZQError(_("Eelmine rida edit modes"));
    if (!line)
        throw EZQError(_("Ei leia sellist rida"));
    {
        FillingScope filling(m_filling);
        m_edited = line;
        for (int k = 0; k < kSumCount; ++k)
            edSum[size_t(k)]->setText(line->Sum[size_t(k)]);
        // A filter number may have no edit. It is skipped here and in ReaKontrollidest, so the
        // line keeps the value it has for that filter.
        for (int n = 0; n < kFilterCount; ++n)
            if (edFilter[size_t(n)])
                edFilter[size_t(n)]->setText(line->Filter[size_t(n)]);
        edReaString->setText(line->ReaString);
        edReaNr->setText(QString::number(line->ReaNr));
        edKoef->setText(koefText(line->Koef));
        cbBold->setChecked(line->Bold);
        cbItalic->setChecked(line->Italic);
        cbMuudaMark->setChecked(line->MuudaMark);
        cbNaita->setChecked(line->Naita);
        cbNaitaNullid->setChecked(line->NaitaNullid);
        cbOnVeerutiitel->setChecked(line->OnVeerutiitel);
        // The combo index is the enum's number in both directions, so the entries of cbGrAlus and
        // cbTeineDD must stay in the order of Grouping and DrillDown.
        cbGrAlus->setCurrentIndex(int(line->GrAlus));
        cbTeineDD->setCurrentIndex(int(line->TeineDD));
        const int sign = int(line->iEelmiselt);
        for (int i = 0; i < 3; ++i)
            rbEelmiselt[size_t(i)]->setChecked(i == sign);
        m_lineRateDay = line->ReaKursiPaev;
    }
    // Pasting needs a line in edit, so the buttons are set again once m_edited is known.
    updateCopyButtons();
    m_lineModified = false;
}

// Moves the editor's content into m_edited and ends the edit. The controls keep their texts, but
// no line belongs to them until ReaKontrollidesse is called again, so callers that want to go on
// editing must hold the pointer themselves.
void TfmDesign::ReaKontrollidest() {
    if (!m_edited)
        throw EZQError(_("Rida ei ole editis"));
    // Both conversions before anything changes: a bad text leaves the line
    // as it was and in edit.
    const int nr = zq::util::TextToInt(edReaNr->text());
    const double koef = zq::util::TextToFloat(edKoef->text());
    TAruMasterRida* line = m_edited;
    // The old number is needed after the line has received the new one, to find the references to
    // it.
    const qint32 oldNr = line->ReaNr;
    for (int k = 0; k < kSumCount; ++k)
        line->Sum[size_t(k)] = edSum[size_t(k)]->text();
    for (int n = 0; n < kFilterCount; ++n)
        if (edFilter[size_t(n)])
            line->Filter[size_t(n)] = edFilter[size_t(n)]->text();
    line->ReaString = edReaString->text();
    line->ReaNr = nr;
    line->Koef = koef;
    line->Bold = cbBold->isChecked();
    line->Italic = cbItalic->isChecked();
    line->MuudaMark = cbMuudaMark->isChecked();
    line->Naita = cbNaita->isChecked();
    line->NaitaNullid = cbNaitaNullid->isChecked();
    line->OnVeerutiitel = cbOnVeerutiitel->isChecked();
    line->GrAlus = Grouping(std::max(0, cbGrAlus->currentIndex()));
    line->TeineDD = DrillDown(std::max(0, cbTeineDD->currentIndex()));
    // The default holds when no button is checked; otherwise the index of the checked button, 0 to
    // 2, is the SignFilter value.
    line->iEelmiselt = SignFilter::Koik;
    for (int i = 0; i < 3; ++i)
        if (rbEelmiselt[size_t(i)]->isChecked())
            line->iEelmiselt = SignFilter(i);
    line->ReaKursiPaev = m_lineRateDay;
    refreshListEntry(m_aru.IndexOf(line));
    // A change from 5 to 7 calls RenumberRowRefs(5, 7), so that formulas naming the row can follow
    // it. An unchanged number leaves the other lines alone.
    if (nr != oldNr)
        m_aru.RenumberRowRefs(oldNr, nr);
    m_edited = nullptr;
    // The line's mark passes to the whole description only here, so opening a line and leaving it
    // untouched does not make the description modified.
    if (m_lineModified) {
        setModified();
        m_lineModified = false;
    }
}

// Empties the editor without taking its content. It must not write through m_edited, because
// KustutaClick calls it when that line has already been freed.
void TfmDesign::TyhjendaReaEdit() {
    {
        FillingScope filling(m_filling);
        m_edited = nullptr;
        for (QLineEdit* e : edSum)
            e->clear();
        for (QLineEdit* e : edFilter)
            if (e)
                e->clear();
        edReaString->clear();
        edReaNr->clear();
        edKoef->clear();
        for (QCheckBox* box : {cbBold, cbItalic, cbMuudaMark, cbNaita, cbNaitaNullid, cbOnVeerutiitel})
            box->setChecked(false);
        cbGrAlus->setCurrentIndex(int(Grouping::EiGrupeeri));
        cbTeineDD->setCurrentIndex(int(DrillDown::Puudub));
        rbEelmiselt[0]->setChecked(true);
        m_lineRateDay = RateDay::Puudub;
    }
    updateCopyButtons();
    m_lineModified = false;
}

// The line in edit is taken before the new one is looked up. When its number or coefficient does
// not convert, the exception leaves it in edit and the switch does not happen.
void TfmDesign::EditRida(int index) {
    if (m_edited)
        ReaKontrollidest();
    TAruMasterRida* line = m_aru.lineAt(index);
    if (!line)
        throw EZQError(_("Ei leia sellist rida"));
    ReaKontrollidesse(line);
}

// --- the line list ---------------------------------------------------------------

void TfmDesign::fillList() {
    // Row i of the list stands for line i of m_aru. The commands use the row number directly as
    // the line index, so each insert, move and delete must change both in step.
    lbRead->clear();
    for (int i = 0; i < m_aru.Count(); ++i)
        if (TAruMasterRida* line = m_aru.lineAt(i))
            lbRead->addItem(line->GetListText());
}

// An index outside the list finds no item and does nothing.
void TfmDesign::refreshListEntry(int index) {
    if (QListWidgetItem* item = lbRead->item(index))
        if (TAruMasterRida* line = m_aru.lineAt(index))
            item->setText(line->GetListText());
}

// A current row that is not selected counts as no choice and gives -1, which insertLine reads as
// "append".
int TfmDesign::selectedIndex() const {
    return lbRead->currentItem() && lbRead->currentItem()->isSelected() ? lbRead->currentRow() : -1;
}

void TfmDesign::selectIndex(int index) {
    lbRead->setCurrentRow(index);
}

// Pasting overwrites the line in edit and so needs one; the two insert commands need only a filled
// buffer.
void TfmDesign::updateCopyButtons() {
    btAseta->setEnabled(m_buffer && m_edited);
    btLisaKoopia->setEnabled(bool(m_buffer));
    btKoopiaLoppu->setEnabled(bool(m_buffer));
}

// The new line goes in before the given index, or at the end when the index is negative or past
// the last line, and is then opened in the editor.
void TfmDesign::insertLine(int index, std::unique_ptr<TAruMasterRida> line) {
    // This comes before release(): if the line in edit cannot be taken, the exception frees the
    // new line and the list is unchanged.
    if (m_edited)
        ReaKontrollidest();
    TAruMasterRida* added = line.release();
    if (index < 0 || index >= m_aru.Count()) {
        // Read before Insert, while the count is still the new line's index: with three lines the
        // new one gets index 3.
        index = m_aru.Count();
        m_aru.Insert(added);
        lbRead->addItem(added->GetListText());
    } else {
        m_aru.Insert(added, index);
        lbRead->insertItem(index, added->GetListText());
    }
    selectIndex(index);
    ReaKontrollidesse(added);
    setModified();
}

// --- commands ----------------------------------------------------------------------

void TfmDesign::EditClick() {
    EditRida(selectedIndex());
}

// Takes the typed values and reopens the same line. The pointer is held locally because
// ReaKontrollidest clears m_edited.
void TfmDesign::SailitaClick() {
    if (!m_edited)
        return;
    TAruMasterRida* line = m_edited;
    ReaKontrollidest();
    ReaKontrollidesse(line);
}

// Clearing m_edited first drops the typed text and lets ReaKontrollidesse refill the editor from
// the stored line. Only the line's own mark is cleared; earlier changes keep the description
// modified.
void TfmDesign::LoobuClick() {
    if (!m_edited)
        return;
    TAruMasterRida* line = m_edited;
    m_edited = nullptr;
    ReaKontrollidesse(line);
}

void TfmDesign::LoppuClick() {
    insertLine(-1, std::make_unique<TAruMasterRida>(&m_aru));
}

void TfmDesign::LisaUusRidaClick() {
    insertLine(selectedIndex(), std::make_unique<TAruMasterRida>(&m_aru));
}

// The buffer is a separate object tied to no description, so it outlives the deletion of the
// copied line and can be pasted repeatedly.
void TfmDesign::KopeeriClick() {
    TAruMasterRida* line = m_aru.lineAt(selectedIndex());
    if (!line)
        return;
    // The stored line: what the editor holds and was not taken is not in it.
    m_buffer = std::make_unique<TAruMasterRida>(nullptr);
    m_buffer->CopyFrom(*line);
    updateCopyButtons();
}

// The stored line is overwritten, and what was typed in the editor is lost, since ReaKontrollidest
// is not called. The description is marked directly because refilling the editor clears the line's
// mark.
void TfmDesign::AsetaClick() {
    if (!m_buffer || !m_edited)
        return;
    TAruMasterRida* line = m_edited;
    line->CopyFrom(*m_buffer);
    m_edited = nullptr;
    ReaKontrollidesse(line);
    refreshListEntry(m_aru.IndexOf(line));
    setModified();
}

void TfmDesign::LisaKoopiaClick() {
    if (!m_buffer)
        return;
    auto copy = std::make_unique<TAruMasterRida>(&m_aru);
    copy->CopyFrom(*m_buffer);
    insertLine(m_aru.Count() == 0 ? -1 : selectedIndex(), std::move(copy));
}

void TfmDesign::KoopiaLoppuClick() {
    if (!m_buffer)
        return;
    auto copy = std::make_unique<TAruMasterRida>(&m_aru);
    copy->CopyFrom(*m_buffer);
    insertLine(-1, std::move(copy));
}

// Neither the first row nor a missing choice (-1) can move up. Moving row 2 rewrites the texts of
// rows 2 and 1 only. The editor is not touched, since m_edited points to the line and not to its
// place.
void TfmDesign::YlesClick() {
    const int index = selectedIndex();
    if (index <= 0)
        return;
    m_aru.MoveUp(m_aru.lineAt(index));
    refreshListEntry(index);
    refreshListEntry(index - 1);
    selectIndex(index - 1);
    setModified();
}

// With four lines, index 3 is the last and is refused, as is -1.
void TfmDesign::AllaClick() {
    const int index = selectedIndex();
    if (index < 0 || index >= m_aru.Count() - 1)
        return;
    m_aru.MoveDown(m_aru.lineAt(index));
    refreshListEntry(index);
    refreshListEntry(index + 1);
    selectIndex(index + 1);
    setModified();
}

void TfmDesign::KustutaClick() {
    const int index = selectedIndex();
    TAruMasterRida* line = m_aru.lineAt(index);
    if (!line)
        return;
    QStringList dependants;
    // A false result means other lines refer to this one; their names are shown and nothing is
    // removed.
    if (!m_aru.ListDependentLines(line, &dependants)) {
        zq::util::getUserDialogs().Error(_("Reast sõltuvad summad:\n") + dependants.join(u'\n'),
                                         _("Viga, rida ei tohi kustutada"));
        return;
    }
    // Compared before the delete, while the pointer is still valid.
    const bool wasEdited = line == m_edited;
    m_aru.Remove(line);
    delete line;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbRead->takeItem(index);
    if (wasEdited)
        TyhjendaReaEdit();
    // The row above becomes the choice: after deleting row 3 it is row 2, after deleting row 0 the
    // new row 0.
    if (lbRead->count() > 0)
        selectIndex(std::max(0, index - 1));
    setModified();
}

} // namespace zq::statements
