// A provider library for the automation tests: read by full path and loaded
// from the checked bytes, as an installed client module would be. It serves
// "ZqTest.Counter" and builds with QtCore and the registry header only.
#include "core/util/automation.h"

#include <stdexcept>

using namespace zq::util;

namespace {

class Counter : public IAutomationObject {
public:
    QVariant Invoke(const QString& method, const QVariantList& args) override {
        if (method.compare(QStringLiteral("Add"), Qt::CaseInsensitive) == 0) {
            for (const QVariant& a : args)
                m_total += a.toInt();
            return m_total;
        }
        if (method == QStringLiteral("Child"))
            return automationObjectToVariant(std::make_shared<Counter>());
        if (method == QStringLiteral("Fail"))
            throw std::runtime_error("module failure");
        throw EAutomationError(AutomationCode::UnknownMember, QStringLiteral("Unknown name: ") + method);
    }
    QVariant getProperty(const QString& name) override {
        if (name == QStringLiteral("Total"))
            return m_total;
        if (name == QStringLiteral("Label"))
            return m_label;
        throw EAutomationError(AutomationCode::UnknownMember, QStringLiteral("Unknown name: ") + name);
    }
    void SetProperty(const QString& name, const QVariant& value) override {
        if (name != QStringLiteral("Label"))
            throw EAutomationError(AutomationCode::UnknownMember, QStringLiteral("Unknown name: ") + name);
        m_label = value.toString();
    }

private:
    int m_total = 0;
    QString m_label;
};

class Provider : public IAutomationProvider {
public:
    AutomationObjectPtr CreateObject(const QString& progId) override {
        if (progId.compare(QStringLiteral("ZqTest.Counter"), Qt::CaseInsensitive) == 0)
            return std::make_shared<Counter>();
        return nullptr;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT IAutomationProvider* zq_automation_provider() {
    static Provider provider;
    return &provider;
}
