/*
 * Registers the operation code with its label and answers the permission check, false while
 * objLocal is null.
 */
#include "agreements/AcordoPorTerceiros.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/Local.h"

QRV_OPERACOES({{qrv::acordos::kOpAcordoPorTerceiros, "Acordo - Acordo Feito por Terceiros"}})

namespace qrv::acordos {

bool PodeFazerAcordoPorTerceiros() { return objLocal && objLocal->Permitido(kOpAcordoPorTerceiros); }

}  // namespace qrv::acordos
