#pragma once
// TfrmCadCremacao ("Cadastro de Eventos de Cremação"): the cremations. A cremation belongs to no
// contract and occupies no drawer: it names a signatory with an address, an event type of the cremation
// group, the deceased or the body member cremated (as the chosen type says), the death documents, the
// burial-book references, the oven and its operator (SPIqrvCremacao, SPUqrvCremacao, SPDqrvCremacao).
// The save and its history row are one transaction; a change's history row describes the changed
// fields that carry a hint. Its source files by concern:
//   ufrmCadCremacao.cpp          creation, list and searches, load, the signatory and its address, save
//   ufrmCadCremacaoDetalhes.cpp  services, notes of extra information, attachments and the prints
#include "app/uClasses.h"
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "events/RegistroDaCremacao.h"
#include "platform/report/Report.h"

#include <QHash>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TfrmCadCremacao;
class tbsCremacaoFalecido;
class tbsCremacaoObito;
class tbsDetalhamento;
class tbsInforExtras;
class tbsCremacaoAnexos;
}  // namespace Ui

class TfrmCadCremacao : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadCremacao(QWidget* parent = nullptr);
    ~TfrmCadCremacao() override;

    // The window's state (0: none).
    int idCartorio = 0;
    int idFunerariaPrestadora = 0;
    int idFalecido = 0;
    int idSignatario = 0;
    int idLogradouroSignatario = 0;
    int idMembroCorpo = 0;
    // The record being saved is new.
    bool opHistoricoInserindo = false;
    // The tracked fields as loaded.
    TListaHistoricoAlteracao ListaHistoricoAlteracao;

    QToolButton* tbtImprimir = nullptr;
    QToolButton* tbtHistorico = nullptr;
    QMenu* popImprimir = nullptr;
    QAction* Autorizacao1 = nullptr;
    QAction* Contrato1 = nullptr;
    QAction* DeclaracaoRecebimento1 = nullptr;
    // The print last shown (tests export it).
    qrv::report::Report frxReport;

    // Whether the record is of a whole body: while inserting, as the chosen type says; otherwise as
    // it was saved.
    bool CremacaoDeFalecido() const;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void AposProcedimentoDeGravar() override;

    void FormShow() override;
    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtGravaClick() override;

private:
    // ufrmCadCremacao.cpp
    void MontaMenus();
    void MontaCombos();
    void MontaTipoEvento();
    void cmbLocalizaPorClick();
    bool ListaComLinhas() const;
    void HistoricoClick();
    void MostraAbaDoTipo();
    void MontaFalecidoCremacao();
    void MontaMembroCremacao();
    void RetornaSignatario();
    void EscolheSignatario(bool fisica);
    void LimpaEndereco();
    void MontaEstado(int id);
    void MontaCidade(int id);
    void MontaBairro(int id);
    void MontaLogradouro(int id);
    void CarregaEndereco();
    void btnLogradouroClick();
    void btnOperadorClick();
    void btnCartorioClick();
    void btnFunerariaClick();
    bool VerificaGravacao();
    qrv::eventos::DadosDaCremacao DadosDaTela() const;

    // ufrmCadCremacaoDetalhes.cpp
    void LigaDetalhes();
    void MontaServicosCremacao();
    void IncluirServicoClick();
    void RemoverServicoClick();
    void MontaInforExtrasCremacao();
    void AdicionarInforClick();
    void RemoverInforClick();
    void MontaAnexosCremacao();
    void AnexarClick();
    void BaixarAnexoClick();
    void RemoverAnexoClick();
    void MontaRelatorioCremacao(const QString& arquivo);

    QHash<int, bool> m_tipoCadastraFalecido;  // the cremation types: whether each registers a deceased
    QString m_descricaoAlteracao;             // the change description of the save under way
    qrv::db::Query m_dados;                   // data set "Dados" of the prints

public:
    std::unique_ptr<Ui::TfrmCadCremacao> ui;
    std::unique_ptr<Ui::tbsCremacaoFalecido> uiFalecido;
    std::unique_ptr<Ui::tbsCremacaoObito> uiObito;
    std::unique_ptr<Ui::tbsDetalhamento> uiDetalhamento;
    std::unique_ptr<Ui::tbsInforExtras> uiInforExtras;
    std::unique_ptr<Ui::tbsCremacaoAnexos> uiAnexos;
};
