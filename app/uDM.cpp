#include "app/uDM.h"

using qrv::db::ParamDir;
using qrv::db::ParamType;

TDM* DM = nullptr;

TDM::TDM() {
    auto servico = [this](const QString& comp, const QString& proc, bool comValores) {
        auto& sp = Declara(comp, proc);
        sp.addParam("Result", ParamType::Integer, ParamDir::ReturnValue);
        sp.addParam("@idFatura", ParamType::Integer);
        sp.addParam("@idServico", ParamType::Integer);
        if (comValores) {
            sp.addParam("@vlServico", ParamType::Float);
            sp.addParam("@vlPago", ParamType::Float);
        }
        sp.addParam("@Retorno", ParamType::Integer, ParamDir::Output);
    };
    servico("SPUServicoFatura", "dbo.SPUcntServicoFatura", true);
    servico("SPIServicoFatura", "dbo.SPIcntServicoFatura", true);
    servico("SPDServicoFatura", "dbo.SPDcntServicoFatura", false);
}
