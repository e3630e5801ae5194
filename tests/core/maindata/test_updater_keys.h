#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

// Publisher keys for the updater tests, made once with openssl genpkey. They
// sign nothing outside these tests.

namespace updater_test {

inline const QByteArray kEdPrivateA = "-----BEGIN PRIVATE KEY-----\n"
                                      "MC4CAQAwBQYDK2VwBCIEIDxTgYyB/ewyXGzwtj2sQgNhz5T2pqmoSqjwn0p3XGua\n"
                                      "-----END PRIVATE KEY-----\n";
inline const QByteArray kEdPublicA = "-----BEGIN PUBLIC KEY-----\n"
                                     "MCowBQYDK2VwAyEAxSWTxzKarg3HtXEIB8KD3c6PqURqEvwXhT2Sk1qJRM4=\n"
                                     "-----END PUBLIC KEY-----\n";
inline const QByteArray kEdPrivateB = "-----BEGIN PRIVATE KEY-----\n"
                                      "MC4CAQAwBQYDK2VwBCIEIGvPqjC3/rUAv60sU77lVv2+dkvzqVnnoc0XOLt/HlDI\n"
                                      "-----END PRIVATE KEY-----\n";
inline const QByteArray kEdPublicB = "-----BEGIN PUBLIC KEY-----\n"
                                     "MCowBQYDK2VwAyEABif0D9KzRz8Agb85W1EpvqGnKMI/jo8B/y91z38Q05I=\n"
                                     "-----END PUBLIC KEY-----\n";
inline const QByteArray kRsaPrivate = "-----BEGIN PRIVATE KEY-----\n"
                                      "MIIEvgIBADANBgkqhkiG9w0BAQEFAASCBKgwggSkAgEAAoIBAQDpY9I1yH/CYjOj\n"
                                      "dyPy3YGbUxlGE8vMyZrgqJqjhUt5VwqHNM++zrXKtFZDknkaccVkv168HQOcRz9s\n"
                                      "Gh5+VoaeyPvYZFViHuUOW1O5AXotGR+UmCxAcxm/Z3SKGdaQUn1iunReDKejn8p1\n"
                                      "RsNkIwZ7mKoio2wbgnJeaY5ksV5/hWurQbxOGGhu2PLkZgne+3XXowwMnHczdMR7\n"
                                      "sUxnZdihjbzG74npChKVzwdxVWEyBEoUeyLU9WhegcPBmRk3FifB2ay5ja7wZGgX\n"
                                      "z1NR+l2KR8NvpYfLr1LIGiBLxKYYixnUpXPsjurKpvRxjVFvV6mqjQLW9YwDzz/B\n"
                                      "IfxYvb9ZAgMBAAECggEAIrximvKeYTXwbZHb3det5Io3psBngrE2xd0SNugt1X9o\n"
                                      "57qqeMGXOPYiKKhyMcdhE5+P3/uJgAbyn4o7o54JJzTOluRH+PSULtDU4yIfJvso\n"
                                      "Qhtr6qO230/sfmleD9jXJIyPqTfE84tivJWtmwfDfT25hLJB8s41a2vWb5IeeGgA\n"
                                      "S79a+LGqiBW79xpxDnRDRGDUFM2Hbx7fDKgkxIEncCwH56+4vjgxGN6Kb5Qc7K3m\n"
                                      "Q8waHu3aLhkNuhtdi2HMSaPnpG8oJp/1bks+eB6NGzl3mTdgjc4Q8jjBoCruG2X0\n"
                                      "9VcNEJFXol0Jj9i4zz5npUt8nlfunEJwDDY3djNiqQKBgQD/au3PKFpUVY0gd615\n"
                                      "dcfrwkPPMEW6I4HanrLSHhNrFPtckZyYYtH+X82xEoBeC0raBUzvaofgnaPC0pIJ\n"
                                      "dYLgW8/2TC4FTp7+TDOeui5BHGvWGkh5SLhCBiC9iectEfqboEtnZJWC49Y8liRf\n"
                                      "ei1YO0h/eb2Fa1re6ps6JUhkWwKBgQDp7Ak2XxlGtPp1i64dOLedYioNUDKDaOnh\n"
                                      "bK8Szx/T7L/vrKWAP+igBRfE92jrZ4eL1cxBFsHoO9JoXRK5SIwzhOXT0D8M2J8l\n"
                                      "SZ9BO9u4pirMxVqzWw4xxGWFllXT/AMSdVXxqmXY+b89lOgdQ44viHx4m53VdWpY\n"
                                      "KO5HrOapWwKBgQDHL/eXV0vievldOZfCohSwCkbhfC7Uc75f5OVlsWjJWIqSbUgn\n"
                                      "GuHTM5lwnxIWxU2xavLNv1GJ3MYKODcFQ2w2VcN/u3ckUmTxwjF7dox94JFEXijo\n"
                                      "1MpFSwwbZEExx9Sdq0tCrZFfixjXFOv2vYxBQ7JNH36qXsd2EpXNqaekAwKBgQC8\n"
                                      "GzgJRg4QYuZpceqQyxQ0dkT0scH9FHfG89wRVwf0JpTuCjqIWFwbmhzUIlR3wKgq\n"
                                      "VcHLsZ46vyhjDj1JS8Kah0s9ul+JWAUaOgrbrWPyJ4WRZz6ZriZK9PDirNLWBfj+\n"
                                      "dean0GvYQHV98ul45uNG7A2T+yfACIx82mVKtApEswKBgH2dfcKw7BfvxSkFvPnR\n"
                                      "kHdZDN82QeJePhSmkK9pVkJQ/2ZKmjEsl+xICexNNf+XOOkJTwVDCQiPs/kFoRuc\n"
                                      "5E+rFujhKQnVwisYviA6t8fdzd119FuKCREuCsUs2kYSWTMK7L0XZwZ8kOtX9VLO\n"
                                      "0XPi7cBnRBSZsG2w4Swq97Sr\n"
                                      "-----END PRIVATE KEY-----\n";
inline const QByteArray kRsaPublic = "-----BEGIN PUBLIC KEY-----\n"
                                     "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA6WPSNch/wmIzo3cj8t2B\n"
                                     "m1MZRhPLzMma4Kiao4VLeVcKhzTPvs61yrRWQ5J5GnHFZL9evB0DnEc/bBoeflaG\n"
                                     "nsj72GRVYh7lDltTuQF6LRkflJgsQHMZv2d0ihnWkFJ9Yrp0Xgyno5/KdUbDZCMG\n"
                                     "e5iqIqNsG4JyXmmOZLFef4Vrq0G8Thhobtjy5GYJ3vt116MMDJx3M3TEe7FMZ2XY\n"
                                     "oY28xu+J6QoSlc8HcVVhMgRKFHsi1PVoXoHDwZkZNxYnwdmsuY2u8GRoF89TUfpd\n"
                                     "ikfDb6WHy69SyBogS8SmGIsZ1KVz7I7qyqb0cY1Rb1epqo0C1vWMA88/wSH8WL2/\n"
                                     "WQIDAQAB\n"
                                     "-----END PUBLIC KEY-----\n";
// Too short to be accepted.
inline const QByteArray kRsa1024Private = "-----BEGIN PRIVATE KEY-----\n"
                                          "MIICdQIBADANBgkqhkiG9w0BAQEFAASCAl8wggJbAgEAAoGBALzHx3PWlzqUOvVs\n"
                                          "eLOuzkjwpKxkJzI6x6XoWGMOlkGIuIDm2acRBr+XejojJMQFfiyonM+pFJvz3Ibj\n"
                                          "WeM4jiv0JGk7qKLi/amrSpJsS1iDwDansBpn6iQnpGJWJV56DtS2VlH2SiExK28Z\n"
                                          "iUFwpI1dvKhL9FF9kMizo7XHzW2vAgMBAAECgYANVXsUBoM2AwRLE3dPEbjGVCD9\n"
                                          "gDF4jchOQqQDkyMvy81kZWnYMA6u968NbjAJnG22D87LqCCph0b7TBGsR/FasD38\n"
                                          "wAvmKRVUfFQRKkRKzL1nJSxZaoFHYZMRrpJhnS26SbMgdSPMClVQ72fms4urI9ly\n"
                                          "TBjmY/FEQyE3HyOdeQJBAPAKww1BnBDMqRyk6AVCrLHKa55i2us73tbkDV8zaUP8\n"
                                          "3bLdc38CKnVac5I84AUDWNGXwIVsnHUH2VfUaLqGIP0CQQDJVJpmVW297FbLVv8q\n"
                                          "EGj02G7skmZtxALnbbG6frHuYL8iJIW+jaLi5W4T1WqvzGopyDVkPq32lImUBuwj\n"
                                          "968bAkBO5tqycsx/4SX9Wl9By2bEkgrJ5yiahfV7oT6b+mQxit68unoKV4XpSTAP\n"
                                          "856XR0BctIr90HOlLE1Ox20dUpVpAkBVIbEoFHeTF5yb3u2Gm+nFnr9IyZ8GSxvv\n"
                                          "QDMm6OvUIJSxmz/yk3GM//bL7DJwo79Aa6gn+1kUKzsBnOu9Sb6BAkBYfRJ2v0EO\n"
                                          "UukA6hVY+/sFOanN/ef98yzLs/1sVcRColYAy0JCIQVeDyBiKpVN1v/hozUufIE2\n"
                                          "ccQYCmRn8pAK\n"
                                          "-----END PRIVATE KEY-----\n";
inline const QByteArray kRsa1024Public = "-----BEGIN PUBLIC KEY-----\n"
                                         "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC8x8dz1pc6lDr1bHizrs5I8KSs\n"
                                         "ZCcyOsel6FhjDpZBiLiA5tmnEQa/l3o6IyTEBX4sqJzPqRSb89yG41njOI4r9CRp\n"
                                         "O6ii4v2pq0qSbEtYg8A2p7AaZ+okJ6RiViVeeg7UtlZR9kohMStvGYlBcKSNXbyo\n"
                                         "S/RRfZDIs6O1x81trwIDAQAB\n"
                                         "-----END PUBLIC KEY-----\n";
inline const QByteArray kEcPublic = "-----BEGIN PUBLIC KEY-----\n"
                                    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEWyHMKGUz3WrHUNJmsNvGs5S1/Pzt\n"
                                    "+PY8XeUzENrizcr3Wggdo2urd11jgvZ6CKx/FZkU0d/9qR6h9fLlflk9SA==\n"
                                    "-----END PUBLIC KEY-----\n";

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A program script that carries a file version the way a built program does
// (see ZQ_FILE_VERSION): the marker sits after the script's end, so the shell
// never reads it.
inline QByteArray withFileVersion(const QByteArray& script, const char* version) {
    return script + "exit 0\n" + QByteArray("ZQ$FILEVERSION$") + version + QByteArray(1, '\0') + '\n';
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace updater_test
