#include "ui/lookup/otsija.h"

#include "core/db/dataset.h"
#include "core/db/dataset_records.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"

#include <cstring>

using namespace zq::util;

using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::Field;
using zq::ui::LookupRequest;

namespace zq::lookup {

namespace {

// The kinds the base broker answers with one operation, and in which
// programs (W warehouse, F finance, P payroll, A fixed assets).
struct KindRoute {
    int kind;
    const char* programs;
    const char* operation;
};

const KindRoute kRoutes[] = {
    {1, "WFPA", "PickKonto"},
    {5, "WFPA", "PickViide"},
    {6, "WFPA", "PickLeping"},
    {7, "WFPA", "PickProjekt"},
    // The warehouse broker answers its items itself.
    {9, "A", "PickArtikkel"},
    {21, "FP", "PickAmet"},
    {22, "FP", "PickHaridusTase"},
    {23, "FP", "PickIsikuDokLiik"},
    {38, "WFPA", "PickRVKlass"},
    {48, "WFP", "PickIsikuKaart"},
    {53, "WFPA", "PickPank"},
    {55, "WFPA", "PickFirPangaKonto"},
    {56, "WFPA", "PickTehLiik"},
    {59, "F", "PickRAllikas"},
    {60, "F", "PickRTehPartner"},
    {61, "F", "PickRTegevusala"},
    {62, "F", "PickRRahavooKood"},
    {63, "FA", "PickPVKlass"},
    {64, "A", "PickAmordiPohim"},
    {65, "WA", "PickPohivaraGrupp"},
    {66, "A", "PickPvResursiYhik"},
    {67, "WA", "PickPohivara"},
    {68, "WFPA", "PickPartGrupp"},
    {71, "WF", "PickVolaSeisund"},
    {72, "WFPA", "PickIstatTehLiik"},
    {73, "WFPA", "PickIncoterm"},
    {74, "WFPA", "PickTranspLiik"},
    {75, "WFPA", "PickKnYhik"},
    {77, "WFPA", "PickSeotuseLiik"},
    {81, "F", "PickOmaKapitKlass"},
    {82, "WFPA", "PickObjKl"},
    {83, "WFPA", "PickTegevusala"},
    {84, "WFPA", "PickEmtak"},
    {85, "WFPA", "PickMyygiMaks"},
    {86, "WFPA", "PickMMHaldur"},
    {89, "WFPA", "PickTorTootamiseLiik"},
    {93, "WFPA", "PickPartneriPangaKonto"},
    {96, "WFPA", "PickArtKontKlass"},
    {102, "WFPA", "PickKliendiLiikEp"},
    {103, "WFPA", "PickIsikuTegevusala"},
    {104, "WFPA", "PickIsikuSissetulekuLiik"},
    {105, "WFPA", "PickIsikuKuuSissetulek"},
    {106, "WFPA", "PickMyygituluAastas"},
    {107, "WFPA", "PickIsikuDokLiikFir"},
    {108, "WFPA", "PickHaridusTaseFir"},
    {109, "WFPA", "PickEsinduseAlus"},
    {114, "WFPA", "PickMakseTSeisund"},
    {118, "WA", "PickLaoKoht"},
    {119, "WA", "PickLaoKoht"},
    {120, "WFPA", "PickAttdDocType"},
    {121, "WFPA", "PickDimFunction"},
    {122, "WFPA", "PickYhinguVorm"},
    {123, "WFPA", "PickYlalpeetavateArv"},
};

char programLetter(TdmOtsija::Program program) {
    switch (program) {
    case TdmOtsija::Program::Warehouse:
        return 'W';
    case TdmOtsija::Program::Finance:
        return 'F';
    case TdmOtsija::Program::Payroll:
        return 'P';
    case TdmOtsija::Program::FixedAssets:
        return 'A';
    }
    return '?';
}

// Whether code may store a value in the column: a calculated column is
// filled by its dataset's own calculation, a read-only one by nobody.
bool writable(const Field& f) {
    return f.isData() && !f.isReadOnly();
}

// To clear a column: null; a column the record computes or keeps itself is
// left to it.
void clearColumn(Field& f) {
    if (writable(f))
        f.clear();
}

QString trimmedText(const Field* f) {
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

TdmOtsija::TdmOtsija(zq::ledger::TdmZQMainData& mainData, Program program, QObject* owner)
    : QObject(owner)
    , m_mainData(mainData)
    , m_program(program) {
    setObjectName(QStringLiteral("dmOtsija"));
    m_mainData.setLookupBroker(this);
    setPicker(QStringLiteral("FindKMMaar"), [this](LookupRequest& request, const QString& byCode) {
        return FindKMMaar(request, byCode == QLatin1String("1"));
    });
}

TdmOtsija::~TdmOtsija() {
    m_mainData.setLookupBroker(nullptr);
    m_quLUTehLiik.reset();
    m_quFindKMMaar.reset();
}

void TdmOtsija::setPicker(const QString& operation, TLookupPicker picker) {
    if (picker)
        m_pickers[operation] = std::move(picker);
    else
        m_pickers.erase(operation);
}

bool TdmOtsija::hasPicker(const QString& operation) const {
    return m_pickers.count(operation) > 0;
}

QString TdmOtsija::Pick(const QString& operation, LookupRequest& request, const QString& argument) {
    const auto it = m_pickers.find(operation);
    if (it == m_pickers.end())
        return {}; // no list window in this program: as if cancelled
    return it->second(request, argument);
}

bool TdmOtsija::FindByViitenumber(const QString& /*viitenumber*/) {
    return false;
}

// --- look-up by kind ---------------------------------------------------------------

QString TdmOtsija::LookupByKind(LookupRequest& request) {
    if (m_writingBack && request.kind == m_writingBack->kind &&
        request.searchText.trimmed() == m_writingBack->key) {
        // The typed rules of a column resolving the record a picker has just
        // chosen: that record, without a second window.
        request.name = m_writingBack->name;
        request.extra1 = m_writingBack->extras[0];
        request.extra2 = m_writingBack->extras[1];
        request.extra3 = m_writingBack->extras[2];
        request.result = m_writingBack->key;
        return request.result;
    }
    int entryId = request.contextId;
    if (request.contextText) {
        bool ok = false;
        const int id = request.contextText->trimmed().toInt(&ok);
        request.contextId = ok ? id : 0;
        entryId = request.contextId;
    }
    const QString key = runKind(request);
    if (request.contextText && request.contextId != entryId)
        request.contextText = QString::number(request.contextId);
    if (request.name.isEmpty())
        request.name = key.trimmed();
    request.result = key.trimmed();
    return request.result;
}

QString TdmOtsija::runKind(LookupRequest& request) {
    const bool fixedAssets = m_program == Program::FixedAssets;
    switch (request.kind) {
    case 2:
        if (request.contextId == -1)
            return Pick(QStringLiteral("PickAllkontoOtsing"), request);
        return Pick(QStringLiteral("PickAllkonto"), request, QString::number(request.contextId));
    case 4:
        return Pick(request.forceList ? QStringLiteral("PickValuuta") : QStringLiteral("FindValuuta"),
                    request);
    case 12:
        return Pick(request.forceList ? QStringLiteral("PickKMMaar") : QStringLiteral("FindKMMaar"), request,
                    request.contextId == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    case 14:
        return Pick(fixedAssets ? QStringLiteral("PickPartner") : QStringLiteral("PickPartnerFin"), request);
    case 17:
        if (request.contextId < 1)
            return Pick(QStringLiteral("PickKontaktisik"), request, request.detail);
        return Pick(QStringLiteral("PickPartneriKontakt"), request, request.detail);
    case 18:
        return Pick(request.forceList ? QStringLiteral("PickPartneriKoht")
                                      : QStringLiteral("FindPartneriKoht"),
                    request);
    case 58:
        return lookupCountry(request);
    case 69:
        return Pick(QStringLiteral("PickPartAlamGrupp"), request, request.contextText.value_or(QString()));
    default:
        break;
    }
    const char letter = programLetter(m_program);
    for (const KindRoute& route : kRoutes) {
        if (route.kind != request.kind)
            continue;
        if (!std::strchr(route.programs, letter))
            return {};
        const QString argument =
            route.kind == 118 || route.kind == 119 ? QString::number(route.kind) : QString();
        // The code-first search of the classifier lists: their codes may hold
        // letters; a bank is searched by code only for digits.
        if (route.kind == 53)
            request.keyIsCode = false;
        else if (route.kind == 65 || route.kind == 82 || route.kind == 83 || route.kind == 84)
            request.keyIsCode = true;
        return Pick(QString::fromLatin1(route.operation), request, argument);
    }
    return {}; // a kind of another program's broker, or none at all
}

// A code or a country's name is resolved from the main data module's
// country cache without a window; anything else opens the country list.
QString TdmOtsija::lookupCountry(LookupRequest& request) {
    if (!request.forceList) {
        QString code = request.searchText.trimmed().toUpper();
        QString name = m_mainData.GetRiigiNimi(code);
        if (name.isEmpty() && m_program != Program::FixedAssets) {
            code = m_mainData.FindRiigiKood(request.searchText.trimmed());
            if (!code.isEmpty())
                name = m_mainData.GetRiigiNimi(code);
        }
        if (!name.isEmpty()) {
            request.name = name;
            return code;
        }
    }
    request.keyIsCode = true; // the list searches the text as a code first
    return Pick(QStringLiteral("PickRiik"), request);
}

// --- the field protocol ----------------------------------------------------------------

// The context a kind takes from where the key column comes from: the table
// column the server reports as its origin ("TABLE"."COLUMN").
void TdmOtsija::applyOriginContext(TFieldLookup& lookup, DataSet& ds, const Field* keyColumn,
                                   const Field* nameColumn, QString& searchText, zq::db::Transaction* tr) {
    if (!keyColumn)
        return;
    const QString& origin = keyColumn->origin();
    switch (lookup.kind) {
    case 6: // the contracts of the document's partner
        if (origin.startsWith(QLatin1String("\"L_DOK_HEAD\".")) ||
            origin.startsWith(QLatin1String("\"PART_LEP_SOODUST\".")))
            lookup.altContextField = QStringLiteral("PART_ID");
        break;
    case 2: // the sub-accounts of the row's account, else of the group's account
        if (ds.findField(QStringLiteral("KONTO_NR"))) {
            lookup.contextField = QStringLiteral("KONTO_NR");
        } else if (origin.startsWith(QLatin1String("\"E_ARVE_IMP_VASTED\".")) &&
                   ds.findField(QStringLiteral("KULUKONTO"))) {
            lookup.contextField = QStringLiteral("KULUKONTO");
        } else if (const Field* group = ds.findField(QStringLiteral("AKG_ID"));
                   group && !group->isNull() && group->asInteger() > 0) {
            zq::db::Transaction* groupTr = tr;
            if (!groupTr) {
                if (auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds))
                    groupTr = q->transaction();
            }
            if (groupTr) {
                QString kontoNr;
                m_mainData.GetAkgKonto(group->asInteger(), *groupTr, kontoNr);
                lookup.contextValue = kontoNr.trimmed();
            }
        }
        break;
    case 17: // a contact of a partner's contact list, or of the document's location
        if (origin.startsWith(QLatin1String("\"PART_KONT\"."))) {
            lookup.contextField.clear();
            lookup.contextNameField.clear();
            lookup.detailField = lookup.keyField;
            if (nameColumn && searchText.isEmpty())
                searchText = nameColumn->asString().trimmed();
        } else if (origin.startsWith(QLatin1String("\"L_DOK_HEAD\"."))) {
            lookup.detailField = QStringLiteral("PART_KOHT_ID");
        }
        break;
    default:
        break;
    }
}

bool TdmOtsija::LookupForField(Field* field, const QString& text, bool forceList, zq::db::Transaction* tr,
                               bool noWriteBack) {
    if (!field)
        return false;
    const QString upperName = field->fieldName().toUpper();
    TFieldLookup lookup;
    if (!GetFieldLookup(upperName, lookup))
        return false;
    DataSet& ds = *field->dataSet();
    Field* keyColumn = nullptr;
    Field* nameColumn = nullptr;
    if (upperName == lookup.keyField) {
        keyColumn = field;
        nameColumn = lookup.nameField.isEmpty() ? nullptr : ds.findField(lookup.nameField);
    } else {
        keyColumn = ds.findField(lookup.keyField);
        const bool extra = upperName == lookup.extraFields[0] || upperName == lookup.extraFields[1] ||
                           upperName == lookup.extraFields[2];
        if (!extra)
            nameColumn = field;
    }
    QString searchText = text.trimmed();
    applyOriginContext(lookup, ds, keyColumn, nameColumn, searchText, tr);
    bool keyIsCode = upperName != lookup.nameField && keyColumn && keyColumn->isText();
    if (searchText.isEmpty()) {
        if (keyColumn) {
            searchText = trimmedText(keyColumn);
            keyIsCode = true;
        } else if (nameColumn) {
            searchText = trimmedText(nameColumn);
        }
    }
    Field* contextColumn = lookup.contextField.isEmpty() ? nullptr : ds.findField(lookup.contextField);
    if (contextColumn && !contextColumn->isNull()) {
        lookup.contextValue = contextColumn->asString().trimmed();
    } else if (Field* alt = lookup.altContextField.isEmpty() ? nullptr : ds.findField(lookup.altContextField);
               alt && !alt->isNull()) {
        lookup.contextValue = alt->asString().trimmed();
    }
    const Field* detailColumn = lookup.detailField.isEmpty() ? nullptr : ds.findField(lookup.detailField);

    LookupRequest request;
    request.kind = lookup.kind;
    request.searchText = searchText;
    request.transaction = tr;
    if (!request.transaction) {
        if (auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds))
            request.transaction = q->transaction();
    }
    request.forceList = forceList;
    request.keyIsCode = keyIsCode;
    request.contextText = lookup.contextValue;
    request.detail = trimmedText(detailColumn);
    const QString result = LookupByKind(request);
    if (noWriteBack || result.isEmpty())
        return false;

    if (ds.state() == DataSetState::Browse)
        ds.edit();
    const QString contextValue = request.contextText.value_or(QString());
    if (!contextValue.isEmpty() && contextColumn && contextColumn != keyColumn &&
        contextColumn->asString() != contextValue)
        contextColumn->setAsString(contextValue);
    const TChosenRecord chosen{
        keyColumn, lookup.kind, result, request.name, {request.extra1, request.extra2, request.extra3}};
    writeChosenRecord(chosen, nameColumn, lookup);
    return true;
}

// The chosen key goes in as if typed: a key column with typed rules (the
// document's partner, an item row) runs them, so a pick leaves the record
// as typing the key does; the look-ups those rules run answer the chosen
// record. The name and the extra values follow in the columns the record
// lets code write (a calculated name is the record's own).
void TdmOtsija::writeChosenRecord(const TChosenRecord& chosen, Field* nameColumn,
                                  const TFieldLookup& lookup) {
    Field* keyColumn = chosen.keyColumn;
    if (!keyColumn && !nameColumn)
        return;
    DataSet& ds = keyColumn ? *keyColumn->dataSet() : *nameColumn->dataSet();
    if (keyColumn) {
        if (keyColumn->onSetText && (!m_writingBack || m_writingBack->keyColumn != keyColumn)) {
            const TChosenRecord* outer = m_writingBack;
            m_writingBack = &chosen;
            try {
                keyColumn->setText(chosen.key);
            } catch (...) {
                m_writingBack = outer;
                throw;
            }
            m_writingBack = outer;
        } else {
            keyColumn->setAsString(chosen.key);
        }
    }
    if (ds.state() == DataSetState::Browse)
        return;
    if (nameColumn && writable(*nameColumn) && nameColumn->asString() != chosen.name)
        nameColumn->setAsString(chosen.name);
    for (int i = 0; i < 3; ++i) {
        Field* f = lookup.extraFields[i].isEmpty() ? nullptr : ds.findField(lookup.extraFields[i]);
        if (f && writable(*f) && f->asString() != chosen.extras[i])
            f->setAsString(chosen.extras[i]);
    }
}

void TdmOtsija::CheckFieldText(Field& field, const QString& text, zq::db::Transaction* tr) {
    DataSet& ds = *field.dataSet();
    if (m_writingBack && m_writingBack->keyColumn == &field && text.trimmed() == m_writingBack->key) {
        // The column's typed rules handing the chosen key on: stored as chosen.
        field.setAsString(m_writingBack->key);
        return;
    }
    if (!text.isEmpty()) {
        if (resolveTypedText(field, text, tr))
            return;
        // A text that finds nothing leaves the column as it was.
        LookupForField(&field, text, false, tr, false);
        return;
    }
    TFieldLookup lookup;
    if (GetFieldLookup(field.fieldName().toUpper(), lookup)) {
        if (Field* key = ds.findField(lookup.keyField); key && key != &field) {
            if (ds.state() == DataSetState::Browse)
                ds.edit();
            clearColumn(*key);
        }
        if (ds.state() != DataSetState::Browse) {
            if (Field* name = lookup.nameField.isEmpty() ? nullptr : ds.findField(lookup.nameField);
                name && name != &field)
                clearColumn(*name);
            for (const QString& extraName : lookup.extraFields) {
                Field* extra = extraName.isEmpty() ? nullptr : ds.findField(extraName);
                if (extra && extra != &field && !extra->isNull())
                    clearColumn(*extra);
            }
        }
    }
    if (ds.state() != DataSetState::Browse)
        clearColumn(field);
}

// The generator's next value; callers name fixed generators only (a name
// that is not a plain identifier is refused by GetGenId).
qint64 TdmOtsija::NewGenID(const QString& generator, qint64 step) {
    if (!m_sqlNewGenID)
        m_sqlNewGenID = std::make_unique<zq::db::Query>(m_mainData.trBuild());
    return zq::db::GetGenId(*m_sqlNewGenID, generator, step);
}

} // namespace zq::lookup
