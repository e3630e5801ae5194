#include "ui/framework/langmodulezt5.h"

#include "core/util/inifile.h"
#include "core/util/language.h"

#include <QDir>
#include <QFileInfo>

using namespace zq::util;

namespace zq::ui {

TLangModuleZt5::TLangModuleZt5(QObject* owner, const QString& programFile, const QStringList& arguments)
    : QObject(owner) {
    setObjectName(QStringLiteral("LangModuleZt5"));
    const QFileInfo program(programFile);
    m_languageDir = program.absolutePath() + QStringLiteral("/lang/");
    m_iniFileName = program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".ini");
    TtlkLanguageDispatcher& dispatcher = TtlkLanguageDispatcher::Instance();
    if (arguments.size() > 1 && arguments.at(1).toLower() == QStringLiteral("-savelang")) {
        QDir().mkpath(m_languageDir);
        dispatcher.SetCreateBaseFile(true);
        dispatcher.setBaseFileName(m_languageDir + QStringLiteral("zt5_baselanguage") + m_languageExt);
        m_savingBaseFile = true;
        return;
    }
    QString name;
    if (QFileInfo::exists(m_iniFileName)) {
        TUTF8IniFile ini(m_iniFileName);
        name = ini.ReadString(QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), QString());
    }
    // Without a choice the program reads the Estonian captions of the labels
    // its data modules give as translation keys ("PõhivaraNimi").
    SetLanguage(name.isEmpty() ? DefaultLanguage() : name);
}

TLangModuleZt5::~TLangModuleZt5() {
    if (!m_savingBaseFile)
        return;
    try {
        TtlkLanguageDispatcher::Instance().saveBaseFile();
    } catch (...) {
        // The program is ending; a base file that cannot be written is not
        // worth stopping it for.
    }
}

void TLangModuleZt5::SetLanguage(const QString& fileName) {
    m_currentLanguage = fileName;
    if (fileName.isEmpty() || !QFileInfo::exists(m_languageDir + fileName))
        return;
    TtlkLanguageDispatcher& dispatcher = TtlkLanguageDispatcher::Instance();
    dispatcher.SetCreateBaseFile(false);
    dispatcher.SetLanguageFile(m_languageDir + fileName);
    dispatcher.UpdateClients();
}

} // namespace zq::ui
