// The test's EDI client module as an installed provider library,
// TelemaClient.so: loaded by the registry from its folder only when signed.
#include "tests/warehouse/edoc/fake_telema_channel.h"

namespace {

class Provider : public zq::util::IAutomationProvider {
public:
    zq::util::AutomationObjectPtr CreateObject(const QString& progId) override {
        if (progId.compare(QStringLiteral("TelemaClient.ITelemaChannel"), Qt::CaseInsensitive) == 0)
            return zq::test::makeFakeTelemaChannel();
        return nullptr;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT zq::util::IAutomationProvider* zq_automation_provider() {
    static Provider provider;
    return &provider;
}
