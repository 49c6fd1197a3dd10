#pragma once
// Passwords and keys handed to the program in its environment (the database account's, the first
// administrator's, the object storage's secret key). Every program the client starts (calculator,
// installer) would inherit them, so the first read moves them all into memory and removes them from
// the environment.
#include <QString>

namespace qrv {

// The secret `name` had in the environment, now or at an earlier read ("" when never set).
// Only the names of kEnvironmentSecrets are kept.
QString environmentSecret(const char* name);

// Moves every secret still in the environment into memory. Called once at start; harmless again.
void takeEnvironmentSecrets();

inline constexpr const char* kEnvironmentSecrets[] = {"QRV_DB_SENHA", "QRV_ADMIN_SENHA", "PGPASSWORD", "QRV_S3_SEGREDO",
                                                      "QRV_SMTP_SENHA", "QRV_ENOTAS_CHAVE", "QRV_MAXIPAGO_CHAVE",
                                                      "QRV_ITAU_PIX_SEGREDO", "QRV_ITAU_BLT_SEGREDO"};

}  // namespace qrv
