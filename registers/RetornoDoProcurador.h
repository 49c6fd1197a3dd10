#pragma once
// What the attorney procedures SPIqrvProcurador2 and SPUqrvProcurador answer in @Retorno, so the
// attorney dialog can say why a save was refused.
namespace qrv::registers::procurador {

constexpr int kGravado = 1;
constexpr int kRecusado = -1;       // no name
constexpr int kCpfDeOutro = -2;     // another attorney already has this CPF
constexpr int kNaoEncontrado = 0;   // the attorney to alter is no longer there

}  // namespace qrv::registers::procurador
