#pragma once
// TfrmCadEvento: the funeral events of the concession contracts. Each event is one row of qrvEvento for
// one contract and one drawer, saved together with its new deceased or body member and the drawer's
// occupation by one procedure, in one transaction (SPIqrvEventoCompleto, SPUqrvEventoCompleto2,
// SPDqrvEvento2). The chosen event type (TTipoEvento) decides which person tab is used, whether the
// drawer is occupied or freed and which fields apply. Its source files by concern:
//   ufrmCadEvento.cpp          creation, show, list and searches, load, insert, alter and the 48-hour lock
//   ufrmCadEventoTipos.cpp     the type combo and the type-driven field states, the drawer operations
//   ufrmCadEventoGravacao.cpp  the save checks, the record the window fills and the procedures' parameters
//   ufrmCadEventoPessoas.cpp   the contract, drawer, person, service-order, notary and funeral-home pickers
//   ufrmCadEventoImpressoes.cpp  the documents of "Imprimir" for the event on the list's current row
// At most two event windows are open (the second captioned "... - JANELA AUXILIAR"), opened by the menu.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "events/ImpressoesDoEvento.h"
#include "events/RegistroDoEvento.h"
#include "events/TipoEvento.h"
#include "platform/report/Report.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class TfrmEscolherPessoasContrato;
class QToolButton;
class QAction;
namespace qrv::db {
class Connection;
}

namespace Ui {
class TfrmCadEvento;
class tbsDadosFalecido;
class tbsDadosObito;
class tbsDetalhamento;
class tbsInforExtras;
class tbsProcurador;
}  // namespace Ui

class TfrmCadEvento : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadEvento(QWidget* parent = nullptr);
    ~TfrmCadEvento() override;

    // The window's state.
    int idContrato = 0;
    int idJazigo = 0;
    int idPlanoManutencao = 0;
    int idContratoPlano = 0;
    int idGaveta = 0;
    int idFalecidoMembro = 0;
    int idContratoOrigem = 0;
    int idOS = 0;
    int idFunerariaPrestadora = 0;
    int idCartorio = 0;
    bool AlteraGaveta = false;

    // The type combo's object of the selected item (a type with key 0 when none is selected).
    const TTipoEvento& TipoEventoSelecionado() const;
    // Selects the first type whose key is `id`; none matching leaves the selection as it was.
    void SelecionaTipoEvento(int id);

    QToolButton* tbtOpcoes = nullptr;
    QToolButton* tbtImprimir = nullptr;
    QToolButton* tbtHistorico = nullptr;
    QMenu* popOpcoes = nullptr;
    QMenu* popImprimir = nullptr;
    QAction* LiberarEdicao1 = nullptr;
    QAction* LiberarGavetaExumacao1 = nullptr;
    QAction* AlterarGavetaOssuario1 = nullptr;

protected:
    // ---- The register's steps ----
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    // After an insert of a notifying type, the burial notices, in the save's transaction.
    void AposProcedimentoDeGravar() override;
    void SetFields() override;
    void Foco() override;

    void FormShow() override;
    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtCancelaClick() override;
    void tbtGravaClick() override;

private:
    // ufrmCadEvento.cpp
    void MontaMenus();
    void MontaPaginasDeDetalhe();
    void cmbLocalizaPorClick();
    void LiberarEdicao();
    void HistoricoClick();
    bool ListaComLinhas() const;
    // "Opções" is hidden while an event is inserted or altered.
    void MostraOpcoes(bool visivel);

    // ufrmCadEventoTipos.cpp
    void MontaTipoEvento();
    void MontaTipoRegistro();
    void CmbTipoChange();
    void CmbTipoClick();
    void AtivaCampos(bool Falecido, bool Ativa);
    void MostraAbaDoTipo();
    void LimpaDados();
    void LiberarGavetaExumacaoClick();
    void DesocupaGaveta(int idGavetaDaLinha, int idEvento);
    void AlterarGavetaOssuarioClick();

    // ufrmCadEventoGravacao.cpp
    bool VerificaGravacao();
    qrv::eventos::DadosDoEvento DadosDaTela() const;
    bool AbaFalecidoAtiva() const;

    // ufrmCadEventoPessoas.cpp
    void LigaSeletores();
    void btnContratoClick();
    void btnGavetaClick();
    void btnNomeFalecidoClick();
    void btnNomePessoaClick();
    void btnOSClick();
    void btnCartorioClick();
    void btnFunerariaClick();
    void MontaInforFalecido();
    // The deceased's or the member's page as the record read shows it (the deceased with its notary
    // office's name).
    void MostraFalecido(const qrv::registros::falecidos::DadosDoFalecido& f, const QString& nmCartorio);
    void MostraMembroCorpo(const qrv::registros::membros::DadosDoMembroCorpo& m);
    // The deceased's name, sex, birth date and religion from the person, its address from the street.
    void MontaFalecidoPessoa(int idPessoa, int idLogradouro);
    // The deceased's or the member's data from the chosen service order; an order that gives no row
    // says so and keeps what was typed.
    void MontaFalecidoOS(bool flMembro);
    // Whether the type registers the person on the tab and the contract's plan takes it from the persons
    // of the contract.
    bool PessoaDoPlano(bool falecido) const;
    // The persons of the contract and of its linked plan contract; true when one was chosen, `pessoas`
    // then stands on its row.
    bool EscolhePessoaDoContrato(TfrmEscolherPessoasContrato& pessoas);
    void MontaInforContrato();
    bool ExigeJazigo();
    void MontaReligiaoParentesco();
    void MontaDocumentos();

    // ufrmCadEventoServicos.cpp: services and notes of extra information
    void LigaServicos();
    void MontaServicosPrestados();
    void IncluirServicoClick();
    void ExcluirServicoClick();
    // The service and its employees, in one transaction; false (and nothing written) on error.
    bool SetInsertServicoEvento(int idServico, const QList<int>& ListaFuncionarios);
    bool SetDeleteServicoEvento(int idServicoEvento);
    void MontaInforExtras();
    void NovaInforClick();
    void RemoverInforClick();

    // ufrmCadEventoCertidao.cpp
    void LigaCertidao();
    void AnexarClick();
    void BaixarClick();
    void RemoverCertidaoClick();
    // Stores the file chosen by "Anexar" for the saved event; a failure is said and leaves the event
    // saved without certificate.
    void GravaCertidaoEscolhida();
    QString m_certidaoEscolhida;  // the file chosen by "Anexar", with its folder
    // The stored name of a certificate the save replaced: its object goes once the save has committed.
    std::optional<QString> m_certidaoSubstituida;

    // ufrmCadEventoProcurador.cpp
    void LigaProcuradores();
    void MontaProcuradorEvento();
    void TitularDoContratoClick();
    void ProcuradorDoContratoClick();
    void NovoProcuradorClick();
    void RemoverProcuradorClick();
    // Links the attorney to the event and writes the history line `historico`, on `con`'s transaction.
    void VinculaProcurador(qrv::db::Connection& con, int idProcurador, const QString& historico);

    std::vector<TTipoEvento> m_tipos;
    int m_versao = 0;  // the count of saves of the loaded event

    // ufrmCadEventoImpressoes.cpp
    void MontaMenuImprimir();
    // Loads the layout with the variables of the event prints and hands it `dados` as "Dados" and
    // "Relatorio".
    void CarregaImpressao(qrv::report::Report& relatorio, const QString& arquivo, const qrv::eventos::DadosDaImpressao& dados,
                          bool fichaDeAtendimento);
    // The layout shown with the attendance row of the current event; false (and nothing shown) when the
    // type's drawer occupation is not `ocupaGaveta`, with `recusa` said.
    void ImprimeFichaDoTipo(const QString& arquivo, bool ocupaGaveta, const QString& recusa);
    void FichaAtendimentoClick();
    void TermoCompromissoClick();
    void DeclaracaoSepultamentoClick();
    void OrdemSepultamentoClick();
    void AutorizacaoRestosMortaisClick();

public:
    // The report of the event prints, shown in the preview.
    qrv::report::Report frxReport1;

public:
    std::unique_ptr<Ui::TfrmCadEvento> ui;
    std::unique_ptr<Ui::tbsDadosFalecido> uiFalecido;
    std::unique_ptr<Ui::tbsDadosObito> uiObito;
    std::unique_ptr<Ui::tbsDetalhamento> uiDetalhamento;
    std::unique_ptr<Ui::tbsInforExtras> uiInforExtras;
    std::unique_ptr<Ui::tbsProcurador> uiProcurador;
};
