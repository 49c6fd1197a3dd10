// The banks of the slip routes (tbgBanco), written by the first run: the bank of a branch, contract or
// sale is a route's idBanco, named as the invoice and slip lists name it. A route that makes no slip
// in this program is written inactive, so no list offers it.
#include "app/login/DadosDeReferencia.h"
#include "banking/RotasDeBoleto.h"

using qrv::login::LinhaFixa;
using qrv::login::SemeiaLinhasFixas;

namespace {

void SemeiaBancosDasRotas(qrv::db::Connection& con) {
    std::vector<LinhaFixa> bancos;
    for (const qrv::boleto::RotaDeBoleto& rota : qrv::boleto::RotasDeBoleto())
        bancos.push_back({"tbgBanco", "idBanco", rota.idBanco,
                          {{"nmBanco", rota.nome}, {"flInativo", rota.gerador == qrv::boleto::Gerador::Nenhum ? 1 : 0}}});
    SemeiaLinhasFixas(con, bancos);
}

}  // namespace

QRV_DADOS_DE_REFERENCIA(SemeiaBancosDasRotas)
