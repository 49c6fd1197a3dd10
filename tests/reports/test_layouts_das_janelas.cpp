// Every report window against its layout: each data set, field and variable the layout names is one
// the window hands to the report, so no report prints an empty field or stops on an unknown one.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/report/Layout.h"
#include "reports/RelatoriosDeTeste.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

// Opens each window of a table by its class name, prints with the filters as they stand and
// compares the report with the named layout file. A window added to the table must therefore reach
// its preview without any input.
class LayoutsDasJanelas : public RelatoriosDeTeste {};

}  // namespace

TEST_F(LayoutsDasJanelas, EveryNameALayoutReadsIsGivenByItsWindow) {
    defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    const struct {
        const char* classe;
        const char* layout;
    } janelas[] = {
        {"TfrmImpCobrancaDomicilio", "CobrancaDomicilio.fr3"},
        {"TfrmImpNotificacao", "ListaNotificacao.fr3"},
        {"TfrmImpInadimplenciaSintetico", "InadimplenciaSintetico.fr3"},
        {"TfrmImpServicosPrestado", "ServicosPrestadoEvento.fr3"},
        {"TfrmImpComissaoSepultamento", "ComissaoSepultador.fr3"},
        {"TfrmImpComissaoCobrador", "ComissaoCobrador.fr3"},
        {"TfrmImpComissaoAcordoRecebido", "ComissaoAcordoRecebido.fr3"},
        {"TfrmImpPremiacaoResgate", "PremiacaoPorResgate.fr3"},
        {"TfrmImpFalecidos", "Falecidos.fr3"},
        {"TfrmImpExumacao", "Exumacoes.fr3"},
        {"TfrmImpContratosCadastrados", "ContratosCadastrados.fr3"},
        {"TfrmImpListaContratos", "ListaContratos.fr3"},
        {"TfrmImpListagemDeContratosPreventivos", "ListagemDeContratosPreventivos.fr3"},
        {"TfrmImpPlanosTotais", "PlanosTotais.fr3"},
        {"TfrmImpVendasQuorvanel", "VendasQuorvanel.fr3"},
        {"TfrmImpNegociacaoRealizadas", "NegociacoesRealizadas.fr3"},
        {"TfrmImpNegociacoesRecebidas", "NegociacoesRecebidas.fr3"},
        {"TfrmImpComissaoVendaJazigo", "ComissaoJazigo.fr3"},
        {"TfrmImpComissaoCoordenacaoTulom", "ComissaoCoordenacao.fr3"},
    };
    for (const auto& c : janelas) {
        SCOPED_TRACE(c.classe);
        // The common base type is enough here, since the test needs only frxReport and the buttons
        // found by name.
        auto j = abre<TfrmRelatorioPai>(c.classe);
        // Queued before the click to answer the preview, which would otherwise have nothing to
        // close it.
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        // Windows without btnVisualiza print from btnImprimir.
        QPushButton* ver = j->findChild<QPushButton*>("btnVisualiza");
        (ver ? ver : j->findChild<QPushButton*>("btnImprimir"))->click();
        // An answer still queued means that no preview opened; the assertion then ends the whole
        // test, leaving later windows unchecked.
        ASSERT_EQ(dialogos->modaisPendentes(), 0) << "no preview";
        confereLayout(j->frxReport, c.layout);
    }
}
