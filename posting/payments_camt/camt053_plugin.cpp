// The statement import plug-in of the product: reads a bank's statement in
// camt.053.001.02 that the user picks and hands its transactions to the
// finance program through the import plug-in interface, one at a time,
// classified under the mapping codes the program asks for. A transaction
// that was confirmed is not handed over again under another code, so a
// statement whose mapping lists a code and then a catch-all row stages each
// transaction once.

#include "posting/payments_camt/camt053_reader.h"
#include "posting/payments_camt/plugin_session.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <memory>

using namespace zq::posting;
using zq::posting::plugin::fromU16;
using zq::posting::plugin::Session;

namespace {

const QString kCaption = QStringLiteral("Pangaväljavõtte import");

bool withWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void refuse(const QString& message) {
    if (withWindows())
        QMessageBox::critical(nullptr, kCaption, message);
    else
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// The file to read: the one named, or the one the user picks in the folder
// named (the company's documents folder); empty when the user cancels.
QString chooseFile(const QString& given) {
    const QFileInfo info(given);
    if (info.isFile())
        return info.absoluteFilePath();
    if (!withWindows())
        return {};
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Vali pangaväljavõtte fail"),
                                        info.isDir() ? info.absoluteFilePath() : QString(),
                                        QStringLiteral("Pangaväljavõte camt.053 (*.xml);;Kõik failid (*)"));
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* Alusta(const char16_t*, std::int32_t* mode, char16_t* path,
                                                    std::int32_t pathLength, char16_t* explanation,
                                                    std::int32_t explanationLength) {
    const QString fileName = chooseFile(fromU16(path));
    if (fileName.isEmpty())
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("Faili '%1' ei saa lugeda: %2").arg(fileName, file.errorString()));
        return nullptr;
    }
    const camt::CamtReadResult read = camt::readCamt053(file.readAll());
    if (!read.ok()) {
        refuse(QStringLiteral("Faili '%1' ei saa importida:\n%2").arg(fileName, read.error));
        return nullptr;
    }
    auto s = std::make_unique<Session>(read.transactions);
    if (mode)
        *mode = 1;
    plugin::copyOut(path, pathLength, fileName);
    plugin::copyOut(explanation, explanationLength,
                    QStringLiteral("Pangaväljavõte ") + QFileInfo(fileName).fileName());
    return s.release();
}

__attribute__((visibility("default"))) std::int32_t TehinguTyypToetatud(void*, const char16_t* kind) {
    return fromU16(kind).isEmpty() ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t
LeiaTehing(void* handle, const char16_t*, const char16_t* sysName, std::int32_t position) {
    auto* s = static_cast<Session*>(handle);
    return s && s->find(fromU16(sysName).trimmed(), position) ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t LeiaGrupiRida(void*, const char16_t*, const char16_t*,
                                                                  std::int32_t) {
    return 0;
}

__attribute__((visibility("default"))) std::int32_t AnnaMuutujad(void* handle, const char16_t*,
                                                                 const char16_t* group, ZqImpVarList* list) {
    auto* s = static_cast<Session*>(handle);
    const plugin::Values* current = s ? s->current() : nullptr;
    if (!current || !list || fromU16(group) != QLatin1String("HEADER_GROUP"))
        return 0;
    plugin::giveValues(*current, list);
    return 1;
}

__attribute__((visibility("default"))) void PuhastaMuutujateList(ZqImpVarList* list) {
    if (list)
        list->api->clearValues(list);
}

__attribute__((visibility("default"))) void KinnitaViimaneTehing(void* handle, const char16_t*,
                                                                 std::int32_t) {
    if (auto* s = static_cast<Session*>(handle))
        s->confirmCurrent();
}

__attribute__((visibility("default"))) std::int32_t
SalvestaTehinguRida(void*, const char16_t*, const char16_t*, ZqImpVarList*, std::int32_t) {
    return 0;
}

__attribute__((visibility("default"))) void Lopeta(void* handle) {
    delete static_cast<Session*>(handle);
}
}
