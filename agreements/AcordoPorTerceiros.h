#pragma once
// "Acordo Feito por Terceiros(Empresa Terceirizada)": an agreement registered in the name of the
// outsourced collection company. The box is usable only with its own operation code, and the
// company is the one user id configured in the setting below.
#include <QString>

namespace qrv::acordos {

// The operation code that allows registering an agreement for the outsourced company.
inline constexpr int kOpAcordoPorTerceiros = 23241;

// The setting (cntParametro, value in vlInteger) holding the user id that stands for the company.
inline const QString kParametroUsuarioTerceirizado = QStringLiteral("ACORDO USUARIO TERCEIRIZADO");

// Whether the logged-in user holds the code (granted and not denied).
bool PodeFazerAcordoPorTerceiros();

}  // namespace qrv::acordos
