// The data module's procedure components: names, stored procedures and the per-bank differences.
#include "app/uDM.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using qrv::db::ParamDir;
using qrv::db::ProcParam;

namespace {
const ProcParam* parametro(const qrv::db::StoredProc& sp, const QString& nome) {
    for (const ProcParam& p : sp.params())
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}
}  // namespace

TEST(ModuloDeDados, ComponentsCarryTheBankDifferences) {
    TDM dm;
    struct Caso {
        const char* componente;
        const char* procedimento;
        const char* param;
        ParamDir direcao;
        int largura;
    };
    const Caso casos[] = {
        {"SPIFatura", "dbo.SPIcntFatura", "@idFatura", ParamDir::Output, 0},
        {"SPUFatura", "dbo.SPUcntFatura", "@Retorno", ParamDir::InputOutput, 0},
        {"SPIbraBoleto_nnNossoNumero", "SPIbraBoleto_nnNossoNumero", "@nnNossoNumero", ParamDir::Output, 11},
        {"SPIitauBoleto_nnNossoNumero", "SPIitauBoleto_nnNossoNumero", "@nnNossoNumero", ParamDir::InputOutput, 11},
        {"SPIsafraBoleto_nnNossoNumero", "SPIsafraBoleto_nnNossoNumero", "@nnNossoNumero", ParamDir::InputOutput, 9},
        {"SPIsofisaBoleto_nnNossoNumero", "SPIsofisaBoleto_nnNossoNumero", "@nnNossoNumero", ParamDir::InputOutput, 12},
        {"SPIc6Boleto_nnNossoNumero", "SPIc6Boleto_nnNossoNumero", "@nnNossoNumero", ParamDir::InputOutput, 10},
        {"SPUsanBoletoQuorvanel", "SPUsanBoletoQuorvanel2", "@cdCarteira", ParamDir::Input, 3},
        {"SPUbraBoletoQuorvanel", "SPUbraBoletoQuorvanel2", "@dtLimiteDesconto", ParamDir::Input, 0},
        {"SPUgraBoleto", "SPUgraBoleto", "@cdCarteira", ParamDir::Input, 3},
        {"SPUbraBoleto", "SPUbraBoleto", "@cdCarteira", ParamDir::Input, 2},
        {"SPIbraBoletoArquivoRemessa", "SPIbraBoletoArquivoRemessa", "@Retorno", ParamDir::Output, 0},
        {"SPIbraBoletoArquivoRemessa", "SPIbraBoletoArquivoRemessa", "@cdMovimento", ParamDir::Input, 0},
        {"SPIitauBoletoArquivoRemessa", "SPIitauBoletoArquivoRemessa", "@cdMovimento", ParamDir::Input, 2},
        {"SPUitauBoletoArquivoRemessa", "SPUitauBoletoArquivoRemessa", "@idBoletoArquivoRemessa", ParamDir::Input, 0},
        {"SPIfinBoletoArquivoRemessa", "SPIfinBoletoArquivoRemessa", "@idBoletoArquivoRemessa", ParamDir::InputOutput, 0},
        {"SPUitauBoleto_Pix", "SPUitauBoleto_PIX2", "@dsLinhaDigitavel", ParamDir::Input, 54},
        {"SPUsanBoletoQuorvanel_PIX", "SPUsanBoletoQuorvanel_PIX", "@Retorno", ParamDir::Output, 0},
        {"SPIfinBoleto", "SPIfinBoleto", "@dsAgenciaCodCedente", ParamDir::Input, 20},
        {"SPUcaixaDebito", "SPUcaixaDebito", "@cdContaOperacao", ParamDir::Input, 4},
        {"SPUbbDebito", "SPUbbDebito", "@cdContaBancoDebito", ParamDir::Input, 10},
        {"SPUServicoFatura", "dbo.SPUcntServicoFatura", "Result", ParamDir::ReturnValue, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.componente);
        ASSERT_TRUE(dm.TemComponente(c.componente));
        const auto& sp = dm.Componente(c.componente);
        EXPECT_EQ(sp.procedureName(), QString::fromLatin1(c.procedimento));
        const ProcParam* p = parametro(sp, c.param);
        ASSERT_NE(p, nullptr) << c.param;
        EXPECT_EQ(p->dir, c.direcao) << c.param;
        EXPECT_EQ(p->size, c.largura) << c.param;
    }
    // Bradesco and Banco do Brasil have no PIX component; the unified tables have no slip removal.
    for (const char* ausente : {"SPUbraBoleto_Pix", "SPUbbBoleto_Pix", "SPDfinBoleto", "SPDfinBoletoArquivoRemessa"})
        EXPECT_FALSE(dm.TemComponente(ausente)) << ausente;
    // A procedure whose return value is named "Result" has no "@RETURN_VALUE" besides it.
    EXPECT_EQ(parametro(dm.Componente("SPDFatura"), "@RETURN_VALUE"), nullptr);
    EXPECT_EQ(dm.Componente("SPDFatura").params().front().name, "Result");
    EXPECT_EQ(dm.Componente("SPDFatura").returnValue(), 0);
    EXPECT_THROW(dm.Componente("SPInaoExiste"), qrv::db::DbError);
}
