#pragma once
// The death certificate of an event: one file in the attachment bucket under "quorvanel-certidoes/" +
// its stored name (the server time, a random suffix and the cleaned file name), recorded in
// qrvArquivoEvento. The stored name is always read from that row, never from what a window shows.
#include "platform/db/Connection.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace qrv::eventos {

// The certificate could not be stored or removed; nothing was left half-done. what(): the reason.
class FalhaDaCertidao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored name of the event's certificate, when it has one.
std::optional<QString> CertidaoDoEvento(qrv::db::Connection& con, int idEvento);

// Uploads `arquivoLocal` and records it for the event on `con` (the caller's transaction); returns the
// stored name. An upload that fails throws FalhaDaCertidao with nothing recorded; a row that cannot be
// written takes the uploaded object back out and throws FalhaDaCertidao, keeping the row the event had.
// An event has one certificate: one it already had loses its row here and its stored name goes to
// `substituida`, whose object the caller removes (RemoveObjetoDaCertidao) once it has committed.
QString AnexaCertidao(qrv::db::Connection& con, int idEvento, const QString& arquivoLocal,
                      std::optional<QString>* substituida = nullptr);

// Removes a certificate's object from the storage; a failure only leaves the unreferenced object there.
void RemoveObjetoDaCertidao(const QString& nome);

// Removes the event's certificate from the storage and then its row; false when the event has none.
// A storage failure throws FalhaDaCertidao and keeps the row.
bool ExcluiCertidao(qrv::db::Connection& con, int idEvento);

// Downloads the event's certificate to `destino`; throws FalhaDaCertidao when it has none or the
// storage fails.
void BaixaCertidao(qrv::db::Connection& con, int idEvento, const QString& destino);

}  // namespace qrv::eventos
