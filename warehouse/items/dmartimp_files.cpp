// The file and link passes of the import's writing stage. Each file and
// each link is committed on its own: one that fails costs only itself.
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "warehouse/items/dmartimp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using zq::util::_;
using zq::util::EZQError;

namespace zq::warehouse {

namespace {

QString lineSuffix(int line) {
    return QStringLiteral(" (#") + QString::number(line) + QLatin1Char(')');
}

bool isLink(const QString& value) {
    return value.startsWith(QLatin1String("http:")) || value.startsWith(QLatin1String("https:")) ||
           value.startsWith(QLatin1String("ftp:"));
}

const char* purposeOf(int kind) {
    switch (kind) {
    case 1:
        return "featuredImage";
    case 3:
        return "techDoc";
    case 4:
        return "youtube";
    default:
        return "image";
    }
}

// The file a staged name stands for inside the picture folder. A name that
// is absolute, names a drive or climbs out with a ".." element is refused
// before anything is read; "a..b.jpg" is a plain name.
QString pathInFolder(const QString& folder, const QString& name) {
    // Without a folder the name would be taken from the root of the disk.
    if (folder.trimmed().isEmpty())
        throw EZQError(_("Piltide kataloog on määramata, faili '%1' ei loetud").arg(name));
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QStringList parts = rel.split(QLatin1Char('/'));
    if (rel.startsWith(QLatin1Char('/')) || drive.match(rel).hasMatch() || QDir::isAbsolutePath(rel) ||
        parts.contains(QStringLiteral("..")))
        throw EZQError(_("Fail '%1' ei asu piltide kataloogis").arg(name));
    return QDir::toNativeSeparators(folder + QDir::separator() + rel);
}

QByteArray readFile(const QString& path, const QString& name) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EZQError(_("Faili '%1' ei saa avada: %2").arg(name, f.errorString()));
    return f.readAll();
}

} // namespace

void TdmArtImp::writeFiles(QStringList& errors) {
    zq::db::TransactionScope phase(*m_tr);
    zq::db::Query dsInsertPicture(*m_tr,
                                  QStringLiteral("SELECT FIRST 1 ITEM_INFO_FILES_ID FROM ITEM_INFO_FILES "
                                                 "WHERE ART_ID = :ART_ID AND FILE_NAME = :FILE_NAME"));
    zq::db::Query insertFile(*m_tr,
                             QStringLiteral("INSERT INTO ITEM_INFO_FILES (ITEM_INFO_FILES_ID, ART_ID, "
                                            "FILE_NAME, DESCRIPTION, FILE_PURPOSE, FILE_TYPE, FILE_BIN, "
                                            "MIME_TYPE, IMPORTED) VALUES (NEXT VALUE FOR "
                                            "GEN_ITEM_INFO_FILES_ID, :ART_ID, :FILE_NAME, :DESCRIPTION, "
                                            ":FILE_PURPOSE, :FILE_TYPE, :FILE_BIN, :MIME_TYPE, :IMPORTED)"));
    zq::db::Query updateFile(*m_tr,
                             QStringLiteral("UPDATE ITEM_INFO_FILES SET ART_ID = :ART_ID, FILE_NAME = "
                                            ":FILE_NAME, DESCRIPTION = :DESCRIPTION, FILE_PURPOSE = "
                                            ":FILE_PURPOSE, FILE_TYPE = :FILE_TYPE, FILE_BIN = :FILE_BIN, "
                                            "MIME_TYPE = COALESCE(:MIME_TYPE, MIME_TYPE), IMPORTED = "
                                            ":IMPORTED WHERE ITEM_INFO_FILES_ID = :ID"));
    for (const TArtImpItem& item : m_staged) {
        for (const TArtImpFile& file : item.tamImage) {
            QString name = file.IMAGE;
            name.replace(QStringLiteral(".."), QStringLiteral("."));
            if (item.ART_ID.isEmpty() || name.isEmpty())
                continue;
            try {
                zq::db::RetainingScope one(*m_tr);
                const bool link = isLink(file.IMAGE);
                QVariant bin, mime;
                if (!link) {
                    bin = readFile(pathInFolder(m_defaults.PiltideKataloog, file.IMAGE), file.IMAGE);
                    const QString type = m_ladu.GetMimeType(name);
                    mime = type.isEmpty() ? QVariant() : QVariant(type);
                }
                dsInsertPicture.setParam(QStringLiteral("ART_ID"), item.ART_ID);
                dsInsertPicture.setParam(QStringLiteral("FILE_NAME"), name);
                dsInsertPicture.open();
                const bool found = dsInsertPicture.next();
                const QVariant id = found ? dsInsertPicture.value(0) : QVariant();
                dsInsertPicture.close();
                zq::db::Query& save = found ? updateFile : insertFile;
                if (found)
                    save.setParam(QStringLiteral("ID"), id);
                save.setParam(QStringLiteral("ART_ID"), item.ART_ID);
                save.setParam(QStringLiteral("FILE_NAME"), name);
                save.setParam(QStringLiteral("DESCRIPTION"), file.IMAGE_DESCR);
                save.setParam(QStringLiteral("FILE_PURPOSE"), QLatin1String(purposeOf(file.FEATURED)));
                save.setParam(QStringLiteral("FILE_TYPE"), link ? 1 : 0);
                save.setParam(QStringLiteral("FILE_BIN"), bin);
                save.setParam(QStringLiteral("MIME_TYPE"), mime);
                save.setParam(QStringLiteral("IMPORTED"), m_importTime);
                save.execute();
                one.commit();
            } catch (const EZQError& e) {
                errors.append(e.message() + lineSuffix(item.reaNr));
            }
        }
    }
}

void TdmArtImp::writeLinks(QStringList& errors) {
    zq::db::TransactionScope phase(*m_tr);
    zq::db::Query quSeosExsists(*m_tr,
                                QStringLiteral("SELECT FIRST 1 1 FROM ART_SEOTUS S WHERE "
                                               "(S.ART_ID = :ART_ID AND S.SEOTUD_ART_ID = :SEOTUD_ART_ID) OR "
                                               "(S.ART_ID = :SEOTUD_ART_ID AND S.SEOTUD_ART_ID = :ART_ID "
                                               "AND S.KAHEPOOLNE_SEOS = 1)"));
    zq::db::Query quInsertSeotudArt(*m_tr,
                                    QStringLiteral("EXECUTE PROCEDURE LISA_ART_SEOTUS(:ART_ID, "
                                                   ":SEOTUD_ART_ID, :SEOTUSELIIK, NULL, 1, :IMPORTED)"));
    for (const TArtImpItem& item : m_staged) {
        for (const TArtImpLink& link : item.tamSeotudArt) {
            try {
                zq::db::RetainingScope one(*m_tr);
                quSeosExsists.setParam(QStringLiteral("ART_ID"), item.ART_ID);
                quSeosExsists.setParam(QStringLiteral("SEOTUD_ART_ID"), link.SEOTUD_ART_ID);
                quSeosExsists.open();
                const bool linked = quSeosExsists.next();
                quSeosExsists.close();
                if (!linked && !item.ART_ID.isEmpty() && !link.SEOTUD_ART_ID.isEmpty()) {
                    quInsertSeotudArt.setParam(QStringLiteral("ART_ID"), item.ART_ID);
                    quInsertSeotudArt.setParam(QStringLiteral("SEOTUD_ART_ID"), link.SEOTUD_ART_ID);
                    quInsertSeotudArt.setParam(QStringLiteral("SEOTUSELIIK"),
                                               link.SEOTUSELIIK == 0 ? QVariant()
                                                                     : QVariant(link.SEOTUSELIIK));
                    quInsertSeotudArt.setParam(QStringLiteral("IMPORTED"), m_importTime);
                    quInsertSeotudArt.execute();
                }
                one.commit();
            } catch (const EZQError& e) {
                errors.append(e.message() + lineSuffix(item.reaNr));
            }
        }
    }
}

} // namespace zq::warehouse
