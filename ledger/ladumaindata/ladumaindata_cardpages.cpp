// The item card's documents and pictures as files: a chosen file read into
// a row, a stored one written out and opened. A stored name comes from the
// database and may have been typed anywhere: it names a file inside the
// chosen folder only, and only documents and http(s) links are handed to
// the desktop without asking.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace zq::util;

namespace zq::ledger {

namespace {

constexpr int kDokFailiTyyp = 0;

QString fieldText(zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString();
}

int fileTypeOf(zq::db::DataSet& ds) {
    const QVariant t = ds.value(QStringLiteral("FILE_TYPE"));
    return t.isNull() ? -1 : t.toInt();
}

// Milliseconds: the database keeps the time finer than that, the file
// systems at least that fine.
bool sameTime(const QDateTime& a, const QDateTime& b) {
    return a.isValid() && b.isValid() && a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch();
}

QByteArray readWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("Faili '%1' ei saa lugeda: %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EZQError(QStringLiteral("Faili '%1' ei saa lugeda: %2").arg(path, f.errorString()));
    return bytes;
}

} // namespace

bool TdmLaduMainData::IsOwnArtWShopDoc() {
    zq::db::DataSet& ds = quArtWShopDoc();
    if (!ds.isActive() || ds.isEmpty())
        return true;
    return fieldText(ds, "ART_ID") == currentArtId();
}

QString TdmLaduMainData::ArtWShopDocOpenPath() {
    zq::db::DataSet& ds = quArtWShopDoc();
    if (!ds.isActive() || (ds.isEmpty() && !ds.isEditing()))
        return {};
    return GetArtWShopDocPath(fieldText(ds, "FILE_NAME"), fileTypeOf(ds));
}

bool TdmLaduMainData::ArtWShopDocNeedsWrite(const QString& path) {
    zq::db::DataSet& ds = quArtWShopDoc();
    if (fileTypeOf(ds) != kDokFailiTyyp || ds.value(QStringLiteral("FILE_BIN")).isNull())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    return !sameTime(info.lastModified(), ds.value(QStringLiteral("FILE_TIMESTAMP")).toDateTime());
}

QString TdmLaduMainData::WriteArtWShopDoc(const QString& chosenPath) {
    zq::db::DataSet& ds = quArtWShopDoc();
    const QFileInfo chosen(chosenPath);
    // The folder the user chose, the name made safe: whatever the stored or
    // typed name says, the file is written into that folder.
    const QString path =
        QDir(chosen.absolutePath()).filePath(zq::maindata::SafeAttachmentFileName(chosen.fileName()));
    const QByteArray content = ds.value(QStringLiteral("FILE_BIN")).toByteArray();
    AtomicFileWriter out(path);
    out.write(content);
    out.commit(); // raises (the old file kept) when the write failed
    const QDateTime ts = ds.value(QStringLiteral("FILE_TIMESTAMP")).toDateTime();
    if (ts.isValid()) {
        QFile f(path);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(ts, QFileDevice::FileModificationTime);
    }
    return path;
}

bool TdmLaduMainData::IsOpenableWebLink(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !u.host().isEmpty();
}

bool TdmLaduMainData::OpenArtWShopDocPath(const QString& path, int fileType,
                                          zq::maindata::TAttdFileOpener& opener) {
    if (path.trimmed().isEmpty())
        return false;
    const QString failed = QStringLiteral("Viga: ei saa dokumenti '") + path + QStringLiteral("' avada !");
    if (fileType != kDokFailiTyyp) {
        // A link someone typed or imported: only a web page goes to the
        // desktop, never a local program, share or other protocol.
        if (!IsOpenableWebLink(path))
            throw EZQError(failed + QStringLiteral("\nAvada saab ainult http- või https-aadresse."));
    } else if (!zq::maindata::isKnownDocumentKind(path) &&
               !getUserDialogs().askYesNo(
                   QStringLiteral("Fail '%1' ei ole tavaline dokument ega pilt ja võib käivitada programmi.\n"
                                  "Kas avada see ikkagi?")
                       .arg(QFileInfo(path).fileName()),
                   {}, DialogAnswer::No)) {
        return false;
    }
    if (!opener.OpenFile(path))
        throw EZQError(failed);
    return true;
}

void TdmLaduMainData::LoadArtWShopDocFile(const QString& filePath) {
    const QFileInfo info(filePath);
    // Read first: a file that cannot be read leaves the row as it was.
    const QByteArray content = readWhole(filePath);
    zq::db::DataSet& ds = quArtWShopDoc();
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("FILE_TYPE"), kDokFailiTyyp);
    ds.setValue(QStringLiteral("FILE_NAME"), NormalizeArtWShopDocName(filePath, kDokFailiTyyp, false));
    ds.setValue(QStringLiteral("FILE_TIMESTAMP"), info.lastModified());
    ds.setValue(QStringLiteral("FILE_BIN"), content);
}

int TdmLaduMainData::AddArtWShopDocFiles(const QStringList& filePaths) {
    zq::db::QueryDataSet& ds = quArtWShopDoc();
    if (!ds.isActive())
        ds.open();
    QStringList listed;
    const QVariant at = ds.value(QStringLiteral("ITEM_INFO_FILES_ID"));
    for (ds.first(); !ds.eof(); ds.next())
        listed << fieldText(ds, "FILE_NAME");
    if (!at.isNull())
        ds.locate(QStringLiteral("ITEM_INFO_FILES_ID"), at);
    int added = 0;
    for (const QString& path : filePaths) {
        const QString name = NormalizeArtWShopDocName(path, kDokFailiTyyp, false);
        if (name.isEmpty() || listed.contains(name))
            continue;
        const QByteArray content = readWhole(path);
        ds.append();
        try {
            ds.setValue(QStringLiteral("FILE_TYPE"), kDokFailiTyyp);
            ds.setValue(QStringLiteral("FILE_NAME"), name);
            ds.setValue(QStringLiteral("FILE_TIMESTAMP"), QFileInfo(path).lastModified());
            ds.setValue(QStringLiteral("FILE_BIN"), content);
            ds.post();
        } catch (...) {
            if (ds.isEditing())
                ds.cancel();
            throw;
        }
        listed << name;
        ++added;
    }
    return added;
}

} // namespace zq::ledger
