/*
 * Keeps the rules that map e-invoice rows to expense accounts editable through one dataset on its
 * own transaction. The constructor builds the SQL from a single column list and hangs the
 * behaviour on dataset events: opening sets up the fields, posting first runs the rule check, and
 * a finished post or delete commits. Two free functions translate between the stored comparison
 * number and the word the user sees, and the field's text handlers call them in both directions.
 */
#include "ledger/maindata/earveimpvasted.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::ledger {

namespace {

// Without an alias: the window's partner filter names E_ARVE_IMP_VASTED.PART_ID.
const QString kSelect = QStringLiteral(
    "SELECT E_ARVE_IMP_VASTED.E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED.E_ARVE_IMP_VASTED_NIMI, "
    "E_ARVE_IMP_VASTED.PART_ID, P.FULL_NAME AS PART_NIMI, E_ARVE_IMP_VASTED.LEPINGU_NR, "
    "E_ARVE_IMP_VASTED.OSTU_VIIDE, E_ARVE_IMP_VASTED.PART_ART_ID, E_ARVE_IMP_VASTED.REA_SELGITUS_STR, "
    "E_ARVE_IMP_VASTED.REA_SELGITUS_OPT, E_ARVE_IMP_VASTED.KULUKONTO, E_ARVE_IMP_VASTED.ALLKONTO_NR, "
    "E_ARVE_IMP_VASTED.PROJEKT_ID, E_ARVE_IMP_VASTED.LEPING_ID, E_ARVE_IMP_VASTED.OBJKL_KOOD\n"
    "FROM E_ARVE_IMP_VASTED LEFT JOIN PARTNER P ON P.PART_ID = E_ARVE_IMP_VASTED.PART_ID\n"
    "ORDER BY E_ARVE_IMP_VASTED.E_ARVE_IMP_VASTED_ID");

// The columns that the insert and the update write. The key is absent because both statements name
// it themselves, and PART_NIMI is absent because it belongs to the joined PARTNER table.
const QStringList kColumns{
    QStringLiteral("E_ARVE_IMP_VASTED_NIMI"),
    QStringLiteral("PART_ID"),
    QStringLiteral("LEPINGU_NR"),
    QStringLiteral("OSTU_VIIDE"),
    QStringLiteral("PART_ART_ID"),
    QStringLiteral("REA_SELGITUS_STR"),
    QStringLiteral("REA_SELGITUS_OPT"),
    QStringLiteral("KULUKONTO"),
    QStringLiteral("ALLKONTO_NR"),
    QStringLiteral("PROJEKT_ID"),
    QStringLiteral("LEPING_ID"),
    QStringLiteral("OBJKL_KOOD"),
};

// Derives the insert and update texts from kColumns, so a new column added there reaches both. For
// KULUKONTO the loop yields ":KULUKONTO" for the insert and "KULUKONTO = :KULUKONTO" for the
// update. Column names and placeholders come from the same list in the same order, which keeps the
// VALUES list aligned.
zq::db::UpdateSql mappingUpdateSql() {
    QStringList values;
    QStringList assignments;
    for (const QString& c : kColumns) {
        values << u':' + c;
        assignments << c + QStringLiteral(" = :") + c;
    }
    // This select fetches only the partner's name for one key, the one displayed column that the
    // write statements don't supply. Update and delete find their row through the OLD_ form of the
    // key.
    return {QStringLiteral("SELECT P.FULL_NAME AS PART_NIMI FROM E_ARVE_IMP_VASTED V LEFT JOIN PARTNER P ON "
                           "P.PART_ID = V.PART_ID WHERE V.E_ARVE_IMP_VASTED_ID = :E_ARVE_IMP_VASTED_ID"),
            QStringLiteral("INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, ") +
                kColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:E_ARVE_IMP_VASTED_ID, ") +
                values.join(QStringLiteral(", ")) + u')',
            QStringLiteral("UPDATE E_ARVE_IMP_VASTED SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE E_ARVE_IMP_VASTED_ID = :OLD_E_ARVE_IMP_VASTED_ID"),
            QStringLiteral(
                "DELETE FROM E_ARVE_IMP_VASTED WHERE E_ARVE_IMP_VASTED_ID = :OLD_E_ARVE_IMP_VASTED_ID")};
}

// Text of spaces only counts as blank, so a rule can't pass the check with an invisible condition.
bool blank(const zq::db::Field& field) {
    return field.isNull() || field.asString().trimmed().isEmpty();
}

} // namespace

// A word's position is its stored number, so the order must stay that of TReaSelgitusOpt;
// inserting a word in the middle would change the meaning of saved rules.
const QStringList& reaSelgitusOptWords() {
    static const QStringList words{QStringLiteral("sisaldab"), QStringLiteral("algab"),
                                   QString::fromUtf8("võrdub"), QStringLiteral("reg.ekspr")};
    return words;
}

// A stored 2 gives "võrdub"; a number without a word, such as 7, is shown as its digits instead of
// being read past the end of the list.
QString reaSelgitusOptText(const QVariant& stored) {
    if (stored.isNull() || !stored.isValid())
        return {};
    const int n = stored.toInt();
    return n >= 0 && n < reaSelgitusOptWords().size() ? reaSelgitusOptWords().at(n) : QString::number(n);
}

// Spaces around the word and letter case are ignored, so " ALGAB " becomes 1. Empty text becomes
// null, which checkRule replaces with a default when the row is posted.
QVariant reaSelgitusOptValue(const QString& word) {
    const QString typed = word.trimmed();
    if (typed.isEmpty())
        return {};
    for (int i = 0; i < reaSelgitusOptWords().size(); ++i)
        if (reaSelgitusOptWords().at(i).compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    throw EZQError(_("'%1' ei ole sobiv arve rea teksti võrdlusviis (sisaldab, algab, võrdub või reg.ekspr)")
                       .arg(typed));
}

TdmEArveImpVasted::TdmEArveImpVasted(zq::db::Database& database, QObject* owner)
    : QObject(owner)
    , m_transaction(std::make_unique<zq::db::Transaction>(database)) {
    setObjectName(QStringLiteral("dmEArveImp"));
    m_query = new zq::db::QueryDataSet(*m_transaction, kSelect, this);
    m_query->setObjectName(QStringLiteral("quEArveImpVasted"));
    m_query->setUpdateSql(mappingUpdateSql());
    // The key is drawn from the generator at post time, so a new row that is cancelled uses up no
    // number.
    m_query->setGeneratorField({QStringLiteral("E_ARVE_IMP_VASTED_ID"),
                                QStringLiteral("GEN_E_ARVE_IMP_VASTED_ID"), 1,
                                zq::db::GeneratorApply::OnPost});
    m_query->afterOpen = [this](zq::db::DataSet&) { setUpFields(); };
    // An exception from checkRule leaves this handler before the row is written, which is how a
    // bad rule is refused.
    m_query->beforePost = [this](zq::db::DataSet&) { checkRule(); };
    // A retaining commit makes the row permanent but keeps the transaction context, so the open
    // dataset can go on being used.
    m_query->afterPost = [this](zq::db::DataSet&) { m_transaction->commitRetaining(); };
    m_query->afterDelete = [this](zq::db::DataSet&) { m_transaction->commitRetaining(); };
    m_query->onNewRecord = [](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("REA_SELGITUS_OPT"), int(TReaSelgitusOpt::Sisaldab));
    };
}

TdmEArveImpVasted::~TdmEArveImpVasted() = default;

// Runs after each open, when the dataset's fields can be looked up by name.
void TdmEArveImpVasted::setUpFields() {
    struct Label {
        const char* field;
        const char* label;
    };
    static const Label labels[] = {
        {"E_ARVE_IMP_VASTED_ID", "ID"}, {"E_ARVE_IMP_VASTED_NIMI", "Kirjeldus"},
        {"PART_ID", "PartID"},          {"PART_NIMI", "PartneriNimi"},
        {"LEPINGU_NR", "LepinguNr"},    {"OSTU_VIIDE", "Viitenumber"},
        {"PART_ART_ID", "PartArtKood"}, {"REA_SELGITUS_STR", "ArveReaTekst"},
        {"REA_SELGITUS_OPT", "..."},    {"KULUKONTO", "KuluKontoNr"},
        {"ALLKONTO_NR", "Allkonto"},    {"PROJEKT_ID", "Projekt"},
        {"LEPING_ID", "Leping"},        {"OBJKL_KOOD", "Obkl"},
    };
    // A label whose column isn't in the dataset is skipped, whereas the fields fetched with
    // fieldByName below are needed for the form to work.
    for (const Label& l : labels)
        if (zq::db::Field* f = m_query->findField(QString::fromLatin1(l.field)))
            f->setDisplayLabel(QString::fromLatin1(l.label));
    // The key comes from the generator and the name from the partner.
    m_query->fieldByName(QStringLiteral("E_ARVE_IMP_VASTED_ID")).setRequired(false);
    // The name follows from PART_ID through the join, and none of the write statements would save
    // an edit of it.
    m_query->fieldByName(QStringLiteral("PART_NIMI")).setReadOnly(true);
    zq::db::Field& opt = m_query->fieldByName(QStringLiteral("REA_SELGITUS_OPT"));
    opt.onGetText = [](zq::db::Field& field, QString& text, bool) {
        text = reaSelgitusOptText(field.value());
    };
    // An unknown word throws inside the conversion, before setValue is reached, so the field keeps
    // its former number.
    opt.onSetText = [](zq::db::Field& field, const QString& text) {
        field.setValue(reaSelgitusOptValue(text));
    };
}

// Called before each post. The expense account is tested first, so a row lacking both it and a
// condition reports only the account.
void TdmEArveImpVasted::checkRule() {
    if (blank(m_query->fieldByName(QStringLiteral("KULUKONTO"))))
        throw EZQError(_("Vaste kulukonto on määramata"));
    // One filled condition is enough: a rule with only OSTU_VIIDE passes. REA_SELGITUS_OPT isn't
    // counted, since it says how to compare the row text but gives nothing to compare with.
    bool matches = false;
    for (const char* name : {"PART_ID", "LEPINGU_NR", "OSTU_VIIDE", "PART_ART_ID", "REA_SELGITUS_STR"})
        matches = matches || !blank(m_query->fieldByName(QString::fromLatin1(name)));
    if (!matches)
        throw EZQError(_("Vaste tingimus on määramata: anna partner, lepingu number, viitenumber, partneri "
                         "artikli kood või arve rea tekst"));
    // Clearing the word in the form stores null; the row is saved with 0 ("sisaldab") instead, the
    // same default a new record gets.
    if (m_query->fieldByName(QStringLiteral("REA_SELGITUS_OPT")).isNull())
        m_query->setValue(QStringLiteral("REA_SELGITUS_OPT"), int(TReaSelgitusOpt::Sisaldab));
}

} // namespace zq::ledger
