// The banks of the slip routes (tbgBanco), written by the first run: the bank of a branch, contract or
// sale is a route's idBanco, named as the invoice and slip lists name it. A route that makes no slip
// in this program is written inactive, so no list offers it; the others are the group's own accounts,
// where a customer deposits, so the write-off's documents offer them as deposit banks (without them
// a new installation could record no deposit or PIX document).
#include "app/login/DadosDeReferencia.h"
#include "banking/RotasDeBoleto.h"

using qrv::login::LinhaFixa;
using qrv::login::SemeiaLinhasFixas;

namespace {

void SemeiaBancosDasRotas(qrv::db::Connection& con) {
    std::vector<LinhaFixa> bancos;
    for (const qrv::boleto::RotaDeBoleto& rota : qrv::boleto::RotasDeBoleto()) {
        const bool gera = rota.gerador != qrv::boleto::Gerador::Nenhum;
        bancos.push_back({"tbgBanco", "idBanco", rota.idBanco,
                          {{"nmBanco", rota.nome}, {"flInativo", gera ? 0 : 1}, {"flExibeNaTelaDeBaixa", gera ? 1 : 0}}});
    }
    SemeiaLinhasFixas(con, bancos);
}

}  // namespace

QRV_DADOS_DE_REFERENCIA(SemeiaBancosDasRotas)
