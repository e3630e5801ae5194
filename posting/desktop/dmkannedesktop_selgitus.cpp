// The entry's explanation kept in step with its document data, and the
// document number that follows a change of the document type.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/desktop/dmkannedesktop.h"

using namespace zq::db;

namespace zq::posting {

namespace {

QString headText(DataSet& head, const char* field) {
    return head.value(QLatin1String(field)).toString().trimmed();
}

// Turns the programmatic-set guard on for a scope, also when an error passes.
class GuardScope {
public:
    explicit GuardScope(bool& guard)
        : m_guard(guard)
        , m_saved(guard) {
        m_guard = true;
    }
    // Puts back the value found on entry, not false, so an inner scope that ends leaves an outer
    // scope's guard on.
    ~GuardScope() { m_guard = m_saved; }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool& m_guard;
    bool m_saved;
};

} // namespace

bool TdmKanneDesktop::autoSelgitusOn() const {
    return !isBatch() && dmZQMainData().Preferences().AutoSelgitus();
}

// The name takes the place of the type when there is one; number and partner follow, each after a
// space and closed with a full stop. Type "Arve", no name, number "15" and partner "Mets" give
// "Arve 15. Mets."; parts that are all empty give an empty label.
QString TdmKanneDesktop::selgituseSilt(const TSelgituseOsad& osad) {
    const QString nimi = osad.nimi.trimmed();
    QString silt = nimi.isEmpty() ? osad.tyyp.trimmed() : nimi;
    const QString nr = osad.nr.trimmed();
    if (!nr.isEmpty())
        silt += QLatin1Char(' ') + nr + QLatin1Char('.');
    const QString partner = osad.partner.trimmed();
    if (!partner.isEmpty())
        silt += QLatin1Char(' ') + partner + QLatin1Char('.');
    return silt;
}

// Swaps the old label for the new one wherever it stands, ignoring case, and puts the new one in
// front if it is still not there. "Arve 15. kaup" with "Arve 15." changed to "Arve 16." becomes
// "Arve 16. kaup"; plain "kaup" becomes "Arve 16. kaup" too.
QString TdmKanneDesktop::uusSelgitus(const QString& selgitus, const QString& vanaSilt,
                                     const QString& uusSilt) {
    QString tulemus = selgitus;
    // QString::replace matches an empty pattern at every position, so an empty old label would
    // scatter the new one between all the letters.
    if (!vanaSilt.isEmpty())
        tulemus.replace(vanaSilt, uusSilt, Qt::CaseInsensitive);
    if (!uusSilt.trimmed().isEmpty() && !tulemus.toUpper().contains(uusSilt.toUpper()))
        tulemus = tulemus.isEmpty() ? uusSilt : uusSilt + QLatin1Char(' ') + tulemus;
    return tulemus;
}

TSelgituseOsad TdmKanneDesktop::currentSelgituseOsad() {
    DataSet& head = quKandeHead();
    TSelgituseOsad osad;
    // With no record to read the parts stay empty, and so does the label made from them.
    if (!head.isActive() || (head.fetchedCount() == 0 && !head.isEditing()))
        return osad;
    osad.tyyp = GetDokTyypName();
    osad.nr = headText(head, "DOK_TEG_NR");
    osad.nimi = headText(head, "DOK_TEG_NIMI");
    osad.partner = headText(head, "PART_NIMI");
    return osad;
}

void TdmKanneDesktop::UpdateAutoSelgitus(const TSelgituseOsad& vana, const TSelgituseOsad& uus) {
    if (!autoSelgitusOn())
        return;
    DataSet& head = quKandeHead();
    Field& selgitus = head.fieldByName(QStringLiteral("KANDE_SELGITUS"));
    QString tekst = uusSelgitus(selgitus.asString(), selgituseSilt(vana), selgituseSilt(uus));
    const int state = GetState();
    if (!zq::journal::editableState(state))
        return;
    // A size of 0 is taken as no limit. The cut falls at the end, so a label put in front outlives
    // the user's own words.
    if (selgitus.size() > 0 && tekst.size() > selgitus.size())
        tekst.truncate(selgitus.size());
    if (!head.isEditing())
        head.edit();
    selgitus.setValue(tekst);
}

void TdmKanneDesktop::setDocumentText(Field& field, const QString& text, bool isNumber) {
    if (RowTextGuard || isBatch())
        return;
    DataSet& head = *field.dataSet();
    if (!dmZQMainData().Preferences().AutoSelgitus()) {
        if (!head.isEditing())
            head.edit();
        field.setAsString(text);
        return;
    }
    // Held until the field is written, so a call that comes back into this method or
    // SetPartnerName meanwhile makes no second explanation.
    GuardScope guard(RowTextGuard);
    // The head must still hold the old text here, as the old label is found in the explanation
    // only if it is built from the old values. Writing the field therefore comes last.
    const TSelgituseOsad vana = currentSelgituseOsad();
    TSelgituseOsad uus = vana;
    (isNumber ? uus.nr : uus.nimi) = text;
    UpdateAutoSelgitus(vana, uus);
    if (!head.isEditing())
        head.edit();
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

void TdmKanneDesktop::SetPartnerName(const QString& name) {
    // The engine names the partner of an entry it generates through here:
    // while it sets fields itself or posts in batch the name is stored as
    // given, with no explanation made from it.
    if (RowTextGuard || isBatch() || !dmZQMainData().Preferences().AutoSelgitus()) {
        TdmKanne::SetPartnerName(name);
        return;
    }
    GuardScope guard(RowTextGuard);
    // Read before the base class stores the name, for otherwise the old partner would be lost and
    // its label would stay in the explanation.
    const TSelgituseOsad vana = currentSelgituseOsad();
    TSelgituseOsad uus = vana;
    uus.partner = name;
    UpdateAutoSelgitus(vana, uus);
    TdmKanne::SetPartnerName(name);
}

void TdmKanneDesktop::onDokTyypChanged() {
    DataSet& head = quKandeHead();
    Field& dokNr = head.fieldByName(QStringLiteral("DOK_NR"));
    const QString uusTyyp = headText(head, "DOK_TYYP");
    const QString vanaTyyp = DokTyypAtOpen().trimmed();
    // A type other than the one at open, or no number at open, asks MakeDokNr for a number. With
    // the same type and 12 at open, DOK_NR is set to 12 again.
    if (uusTyyp != vanaTyyp || DokNrAtOpen() < 1) {
        // No number from the procedure: the one there stays.
        if (const int nr = MakeDokNr(uusTyyp); nr != 0)
            dokNr.setValue(nr);
    } else {
        dokNr.setValue(DokNrAtOpen());
    }
    UpdateDocKind();
    if (autoSelgitusOn()) {
        // The head already holds the new type here, the reverse of setDocumentText, so the current
        // parts are the new ones and only the type name is put back for the old.
        TSelgituseOsad uus = currentSelgituseOsad();
        TSelgituseOsad vana = uus;
        vana.tyyp = vanaTyyp.isEmpty() ? QString() : GetDokTyypName(vanaTyyp);
        UpdateAutoSelgitus(vana, uus);
    }
    // Runs last: the old type has been used by then, and DOK_NR holds the number that belongs with
    // the new one.
    RememberDokTyyp(head.value(QStringLiteral("DOK_TYYP")).toString(), dokNr.asInteger());
}

} // namespace zq::posting
