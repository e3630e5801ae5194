// The web-shop documents of an item: stored files and web links with a
// purpose. A stored file is written into the company's documents folder
// only, whatever its stored name says.
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/maindata/attd_files.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/text_tools.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/artvar_kind.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace zq::util;

namespace zq::ledger {

namespace {

constexpr int kDokumendiFail = 0;
constexpr int kVeebiLink = 1;

const char* const kWShopDocColumns = "ITEM_INFO_FILES_ID;ART_ID;DESCRIPTION;FILE_NAME;FILE_PURPOSE;FILE_TYPE;"
                                     "MIME_TYPE;TITLE;FILE_BIN;FILE_TIMESTAMP;ART_VAR_TYYP_ID;ART_VAR_VAR_ID";

// Both separators: stored names come from both worlds.
QString withSlashes(QString path) {
    return path.replace(u'\\', u'/');
}

// A stored name that stays inside a folder when joined to it: relative, no
// drive, and no element that climbs ("..") or is empty or ".".
bool staysInside(const QString& name) {
    if (!IsRelativePath(name) || name.contains(u':'))
        return false;
    const QStringList parts = withSlashes(name).split(u'/');
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty() || t == QStringLiteral(".") || t == QStringLiteral(".."))
            return false;
    }
    return true;
}

// The list of a parameter with ";" between: blanks removed, one trailing
// ";" dropped, one item a line.
QString listOfParam(const QString& value) {
    QString text = value;
    text.remove(u' ');
    text.remove(u'\t');
    if (text.endsWith(u';'))
        text.chop(1);
    return text.replace(u';', u'\n');
}

} // namespace

QString TdmLaduMainData::GetMimeType(const QString& fileName) {
    if (!m_mimeTypes)
        m_mimeTypes = std::make_unique<QHash<QString, QString>>();
    const QString ext = QFileInfo(withSlashes(fileName)).suffix().toLower();
    if (ext.isEmpty())
        return {};
    auto it = m_mimeTypes->constFind(ext);
    if (it != m_mimeTypes->constEnd())
        return *it;
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
    const QString name = type.isDefault() ? QString() : type.name();
    m_mimeTypes->insert(ext, name);
    return name;
}

QString TdmLaduMainData::GetArtWShopDocFolder() {
    QString path;
    m_dm.GetFirmaDokPath(QString(), 0, path, QString(), false, false);
    return path;
}

QString TdmLaduMainData::NormalizeArtWShopDocName(const QString& name, int fileType, bool keepPath) {
    if (fileType == kVeebiLink)
        return name;
    if (!keepPath)
        return QFileInfo(withSlashes(name)).fileName();
    const QString folder = GetArtWShopDocFolder();
    if (folder.isEmpty())
        return name;
    QString full = name;
    if (IsRelativePath(full))
        full = JoinPath(folder, full);
    const QString base = QDir::cleanPath(withSlashes(folder)) + u'/';
    const QString path = QDir::cleanPath(withSlashes(full));
    // Only a file of the folder keeps its sub-folder part.
    if (path.startsWith(base, Qt::CaseInsensitive)) {
        const QString relative = path.mid(base.size());
        if (!relative.isEmpty())
            return relative;
    }
    return name;
}

QString TdmLaduMainData::GetArtWShopDocPath(const QString& name, int fileType) {
    if (fileType != kDokumendiFail || name.trimmed().isEmpty() || !IsRelativePath(name))
        return name;
    const QString folder = GetArtWShopDocFolder();
    // A stored name that would climb out of the folder is taken by its last
    // element only, made a valid name: the file lands in the folder or
    // nowhere.
    // Joined with "/", which every platform takes: a backslash would be part of
    // the file's name here and put it beside the folder.
    const QString inside = ArtWShopDocInsideName(name);
    return folder.isEmpty() ? inside : QDir(folder).filePath(inside);
}

QString TdmLaduMainData::ArtWShopDocInsideName(const QString& name) {
    return staysInside(name) ? withSlashes(name).trimmed() : zq::maindata::SafeAttachmentFileName(name);
}

QString TdmLaduMainData::GetWShopFilePurposes() {
    return listOfParam(m_dm.settings().GetSetupParamStr(QStringLiteral("WSHOP_ART_FILE_PURPOSES")));
}

QString TdmLaduMainData::GetExtSysCodes() {
    return listOfParam(m_dm.settings().GetSetupParamStr(QStringLiteral("EXT_SYS_ID_CODES")));
}

bool TdmLaduMainData::IsExtSysCode(const QString& code) {
    if (code.isEmpty())
        return false;
    // Whole codes only: a part of a configured code names no system.
    return GetExtSysCodes().split(u'\n', Qt::SkipEmptyParts).contains(code);
}

// The property columns of a web-shop document: a document is for the items
// of one choice value, so a property of another kind is only warned about
// (the row keeps it). Another property names other choices: its choice and
// kind go, the new property's name and kind come from the type register.
void TdmLaduMainData::propertyColumns(zq::db::DataSet& d) {
    for (const char* name : {"ART_VAR_TYYP_NIMI", "ART_VAR_TYPE", "ART_VAR_VAR_VALUE_0"}) {
        zq::db::Field& f = d.fieldByName(QString::fromLatin1(name));
        f.setReadOnly(false);
        f.setUpdatable(false);
    }
    d.fieldByName(QStringLiteral("ART_VAR_TYYP_ID")).setDisplayLabel(QStringLiteral("Omadus"));
    d.fieldByName(QStringLiteral("ART_VAR_VAR_ID")).setDisplayLabel(QStringLiteral("Väärtus"));
    d.fieldByName(QStringLiteral("ART_VAR_TYYP_NIMI")).setDisplayLabel(QStringLiteral("Omadus"));
    d.fieldByName(QStringLiteral("ART_VAR_VAR_VALUE_0")).setDisplayLabel(QStringLiteral("Väärtus"));
    d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onGetText = [](zq::db::Field& f, QString& text, bool) {
        text = f.isNull() ? QString() : ArtVarKindName(f.value().toInt());
    };
    const auto trOf = [](zq::db::Field& f) -> zq::db::Transaction& {
        zq::db::Transaction* tr = static_cast<zq::db::QueryDataSet&>(*f.dataSet()).transaction();
        if (!tr)
            throw EZQError(QStringLiteral("Andmestikul puudub transaktsioon"));
        return *tr;
    };
    d.fieldByName(QStringLiteral("ART_VAR_TYYP_ID")).onChange = [trOf](zq::db::Field& f) {
        zq::db::DataSet& r = *f.dataSet();
        r.setValue(QStringLiteral("ART_VAR_VAR_ID"), QVariant());
        r.setValue(QStringLiteral("ART_VAR_VAR_VALUE_0"), QVariant());
        r.setValue(QStringLiteral("ART_VAR_TYPE"), QVariant());
        QVariant name;
        QVariant kind;
        if (!f.isNull()) {
            zq::db::Query q(trOf(f),
                            QStringLiteral("SELECT ART_VAR_TYYP_NIMI, ART_VAR_TYPE FROM ART_VAR_TYYBID "
                                           "WHERE ART_VAR_TYYP_ID = :ID"));
            q.setParam(QStringLiteral("ID"), f.value());
            q.open();
            if (q.next()) {
                name = q.value(0);
                kind = q.value(1);
            }
        }
        r.setValue(QStringLiteral("ART_VAR_TYYP_NIMI"), name);
        r.setValue(QStringLiteral("ART_VAR_TYPE"), kind);
    };
    d.fieldByName(QStringLiteral("ART_VAR_TYPE")).onChange = [](zq::db::Field& f) {
        if (!f.isNull() && f.value().toInt() != ArtVarValik)
            getUserDialogs().ShowMessage(MessageKind::Warning,
                                         QStringLiteral("Hoiatus: Andmetüüp '") +
                                             ArtVarKindName(f.value().toInt()) +
                                             QStringLiteral("' ei ole siin toetatud"),
                                         QString());
    };
    d.fieldByName(QStringLiteral("ART_VAR_VAR_ID")).onChange = [trOf](zq::db::Field& f) {
        f.dataSet()->setValue(
            QStringLiteral("ART_VAR_VAR_VALUE_0"),
            f.isNull() ? QVariant()
                       : zq::db::selectValue(trOf(f),
                                             QStringLiteral("SELECT ART_VAR_VAR_VALUE_0 FROM ART_VAR_VAR "
                                                            "WHERE ART_VAR_VAR_ID = :ID"),
                                             {{QStringLiteral("ID"), f.value()}}));
    };
}

void TdmLaduMainData::createArtDocDataset() {
    // The property's name and kind and the choice's text are shown beside
    // the ids; they are read with the row, never written.
    const QString select =
        QStringLiteral("SELECT D.") +
        QString::fromLatin1(kWShopDocColumns).split(u';').join(QStringLiteral(", D.")) +
        QStringLiteral(", T.ART_VAR_TYYP_NIMI, T.ART_VAR_TYPE, V.ART_VAR_VAR_VALUE_0 FROM ITEM_INFO_FILES D "
                       "LEFT JOIN ART_VAR_TYYBID T ON T.ART_VAR_TYYP_ID = D.ART_VAR_TYYP_ID "
                       "LEFT JOIN ART_VAR_VAR V ON V.ART_VAR_VAR_ID = D.ART_VAR_VAR_ID ");
    zq::db::QueryDataSet& ds =
        newDataSet(m_quArtWShopDoc,
                   select + QStringLiteral("WHERE D.ART_ID = :ART_ID OR D.ART_ID = (SELECT A.BAAS_ART_ID "
                                           "FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID) "
                                           "ORDER BY D.ITEM_INFO_FILES_ID"));
    ds.setObjectName(QStringLiteral("quArtWShopDoc"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("ITEM_INFO_FILES"), QString::fromLatin1(kWShopDocColumns),
                               QStringLiteral("ITEM_INFO_FILES_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql = select + QStringLiteral("WHERE D.ITEM_INFO_FILES_ID = :ITEM_INFO_FILES_ID");
    ds.setUpdateSql(upd);
    ds.setGeneratorField({QStringLiteral("ITEM_INFO_FILES_ID"), QStringLiteral("GEN_ITEM_INFO_FILES_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    ds.setMasterSource(m_dsArtiklid.get());
    ds.afterOpen = [this](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ART_ID")).setRequired(true);
        d.fieldByName(QStringLiteral("FILE_NAME")).setRequired(true);
        d.fieldByName(QStringLiteral("FILE_TYPE")).setRequired(true);
        const auto mime = [this](zq::db::Field& f) {
            zq::db::DataSet& r = *f.dataSet();
            const QString name = r.value(QStringLiteral("FILE_NAME")).toString();
            const QVariant type = r.value(QStringLiteral("FILE_TYPE"));
            if (!type.isNull() && type.toInt() == kDokumendiFail && !name.trimmed().isEmpty())
                r.setValue(QStringLiteral("MIME_TYPE"), GetMimeType(name));
            else
                r.setValue(QStringLiteral("MIME_TYPE"), QVariant());
        };
        d.fieldByName(QStringLiteral("FILE_NAME")).onChange = mime;
        d.fieldByName(QStringLiteral("FILE_TYPE")).onChange = mime;
        d.fieldByName(QStringLiteral("FILE_NAME")).onSetText = [this](zq::db::Field& f, const QString& t) {
            const QVariant type = f.dataSet()->value(QStringLiteral("FILE_TYPE"));
            const QString name = NormalizeArtWShopDocName(t, type.isNull() ? -1 : type.toInt(), false);
            f.setValue(name.isEmpty() ? QVariant() : QVariant(name));
        };
        d.fieldByName(QStringLiteral("FILE_TYPE")).onGetText = [](zq::db::Field& f, QString& text,
                                                                  bool display) {
            if (f.isNull()) {
                text.clear();
                return;
            }
            const int v = f.value().toInt();
            text = !display              ? QString::number(v)
                   : v == kDokumendiFail ? QStringLiteral("dokumendifail")
                   : v == kVeebiLink     ? QStringLiteral("veebilink")
                                         : QString::number(v);
        };
        propertyColumns(d);
    };
    ds.onNewRecord = [this](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("ART_ID"), currentArtId());
        if (!m_dm.IsWShopInUse())
            d.setValue(QStringLiteral("FILE_TYPE"), kVeebiLink);
    };
    const auto ownRowOnly = [this](zq::db::DataSet& d) {
        if (d.value(QStringLiteral("ART_ID")).toString() != currentArtId())
            throw EZQError(QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    };
    ds.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeEdit = [this, ownRowOnly](zq::db::DataSet& d) {
        ownRowOnly(d);
        detailBeforeChange(d);
    };
    ds.beforeDelete = ownRowOnly;
    ds.beforePost = [](zq::db::DataSet& d) {
        // A link has no content of its own.
        if (d.value(QStringLiteral("FILE_TYPE")).toInt() == kVeebiLink &&
            !d.value(QStringLiteral("FILE_TYPE")).isNull())
            d.setValue(QStringLiteral("FILE_BIN"), QVariant());
    };
}

} // namespace zq::ledger
