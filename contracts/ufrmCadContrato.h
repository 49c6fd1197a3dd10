#pragma once
// "Cadastro de Contrato": the register of concession contracts, a master-detail register shown as an
// MDI child (the main menu may open a second one, "JANELA AUXILIAR"). Three master pages edit the
// record: "Dados do Contrato", "Titular" (the holder, a natural or legal person of the person
// register) and "Endereços" (residence and billing addresses); the detail pages follow.
//
// One class, one source file per concern, so that each later command adds its own file:
//   ufrmCadContrato.cpp             creation, show, rights, record load and save, toolbar
//   ufrmCadContratoListas.cpp       the list query with its searches, the lists of "Dados do Contrato"
//   ufrmCadContratoTitular.cpp      holder pickers, holder load and write, CPF/CNPJ and CEP checks
//   ufrmCadContratoEnderecos.cpp    the two address chains, street buttons, home collection
//   ufrmCadContratoDatas.cpp        plan, plan contract, plot, grace dates and due day
//   ufrmCadContratoComandos.cpp     detail pages and the drop-down menus with their commands
//   ufrmCadContratoTransferencia.cpp  transfer of the concession, its term, the extrajudicial notice
//   ufrmCadContratoMensagens.cpp    the messages shown when a contract is loaded
//   ufrmCadContratoSatelites.cpp    attorneys, lent plots, notes and attachments pages
//   ufrmCadContratoFalecidos.cpp    the deceased history page and the events history
//   ufrmCadContratoVendaJazigo.cpp  the plot sale, its discount and entry releases, the promotional migration
//   ufrmCadContratoFaturas.cpp      the invoice pages (plot sales, maintenance booklets), their lists,
//                                   filters and menus, and the discount releases of "Outros Dados"
//   ufrmCadContratoCarne.cpp        booklet launch and inclusion, plot-sale invoices, due-date
//                                   changes, the releases and the removal of a discount release
//   ufrmCadContratoImpressaoCarne.cpp the booklet prints of the "Imprimir" menu
//   ufrmCadContratoStatus.cpp       manual activation and cancellation, the rescission
//   ufrmCadContratoImpressoes.cpp   the documents of the contract and the invoice history
//   ufrmCadContratoCobrancas.cpp    slips and debits of the invoice pages: generation, cancellation,
//                                   the slip prints
// The record's rules and save transaction are contracts/RegistroDoContrato.h, the history rows
// records/qrvHistorico.h; the window only moves values between its controls and them.
#include "app/uClasses.h"
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "contracts/RegistroDoContrato.h"
#include "platform/report/Report.h"

#include <QDate>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
namespace qrv::contratos {
struct ValoresDaVenda;
}
namespace qrv::boleto {
struct PagadorDoLote;
}
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QToolButton;
namespace Ui {
class FormContrato;
class FormContratoTitular;
class FormContratoEnderecos;
}  // namespace Ui

class TfrmCadContrato : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadContrato(QWidget* parent = nullptr);
    ~TfrmCadContrato() override;

    // ---- The contract being edited ----
    int idPessoa = 0;                  // holder
    bool flPessoaFisica = false;       // holder is a natural person
    int idJazigo = 0;                  // plot, 0 when none
    int idLogradouro = 0;              // residence street
    int idLogradouroCobra = 0;         // billing street, 0 or less: none yet
    int idContratoPlano = 0;           // linked plan contract (cntContrato), 0 when none
    int idStatus = 0;                  // status of the loaded contract
    int idEmpresa = 0;                 // company of the contract's branch
    int idPlanoCarregado = 0;          // plan of the loaded contract
    bool flCarenciaServicoTotal = false;
    QDate Hoje;                        // server date, taken for the invoice pages
    bool opHistoricoInserindo = false; // the next history row is the one of a new contract
    TListaHistoricoAlteracao ListaHistoricoAlteracao;  // snapshot of the tracked controls at the last load

    // Holder lists' keys as loaded.
    int idEstadoCivil = 0;
    int idProfissao = 0;
    int idCidadeNascimento = 0;
    int idReligiao = 0;
    int idTipoAposentadoria = 0;

    // Payer of the slips (set by the slip generation).
    int idBancoBoleto = 0;
    int idFilialBoleto = 0;
    int idLogradouroBoleto = 0;
    QString cdCEPBoleto;
    QString cdCPF_CNPJBOleto;
    QString nmPessoaBoleto;
    QString nnEnderecoBoleto;
    bool flPessoaFisicaBoleto = false;

    // ---- Status and documents (ufrmCadContratoStatus.cpp, ufrmCadContratoImpressoes.cpp) ----
    // The document last shown in preview (the rescission, declarations, regulation, receipts).
    qrv::report::Report frxDocumento;

    QToolButton* tbtOpcoes = nullptr;
    QToolButton* tbtImprimir = nullptr;
    QToolButton* tbtHistorico = nullptr;
    QMenu* popOpcoes = nullptr;
    QMenu* popImprimir = nullptr;
    QMenu* PopHistorico = nullptr;

    // ---- Operations of the holder and address pages ----
    void RetornaPessoaFisica();
    void RetornaPessoaJuridica();
    void SetDadosPessoa();
    void HabilitaCamposPessoa(bool Habilita);
    void VerificaCPFCNPJ();
    void RetornaCidadeNascimento();
    void MontaEstadoNascimento(int idEstado);
    void MontaCidadeNascimento(int idCidade);
    void MontaEstadoCivil();
    void MontaProfissao();
    void MontaReligiao();
    void MontaTipoAposentadoria();
    void MontaEstado();
    void MontaCidade();
    void MontaBairro();
    void MontaLogradouro();
    void MontaCidadeCobranca();
    void MontaBairroCobranca();
    void MontaLogradouroCobranca();
    void RetornaLogradouroReside();
    void RetornaLogradouroCobra();
    void MontaFilial();
    void MontaTipoContrato();
    void MontaPlanoManutencao();
    void MontaBanco();
    void MontaAdvogadoProcurador();
    void MontaCobrador();
    void RetornaJazigo();
    // Payer checks before slips: true when the check passed. The postal-code dialog opens for the
    // payer's street (of the plot-sale slips unless another is given).
    bool VerificaCPF_CNPJBoleto(const QString& Documento, bool PessoaFisica);
    bool VerificaCEP(const QString& CEP);
    bool VerificaCEP(const QString& CEP, int idLogradouroDoPagador);

    // The record as the controls hold it.
    qrv::registros::contratos::DadosDoContrato DadosDaTela() const;
    // The mirror of DadosDaTela: the record onto the controls.
    void MostraContrato(const qrv::registros::contratos::DadosDoContrato& d);

    // The base toolbar, with "&Altera" and "E&xclui" off while no contract is loaded.
    void Operacao(TOperacao op) override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    // The base's page layouts; the page "Dependentes" stays hidden in both.
    void MostraDados() override;
    void Visualizacao() override;

    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtExcluiClick() override;
    void tbtGravaClick() override;

private:
    // ---- ufrmCadContrato.cpp ----
    void LigaControles();
    void AplicaDireitos();
    void MostraStatus(const QString& nome, bool ativo);
    void MostraStatusAdimplencia(const QString& nome, const QString& cor);
    void MostraRecusa(const qrv::contratos::RecusaDoContrato& recusa);
    void MostraVendedorDoJazigo();
    void OcultaDependentes();
    // No contract loaded (a search that found none, a deleted one): nothing of the last one stays on
    // the pages or in the window's fields.
    void LimpaContrato();
    // After every reload of the list: the pages and "&Altera" / "E&xclui" follow whether a contract
    // is loaded.
    void ListaRecarregada();

    // ---- ufrmCadContratoTitular.cpp ----
    void EdtPessoaFisicaClick();
    void EdtPessoaJuridicaClick();
    void EscolhePessoaDoContratoPlano();

    // ---- ufrmCadContratoEnderecos.cpp ----
    void LigaEnderecos();
    // One address's list after the item chosen before it (and the lists after it emptied).
    void MontaCidades(bool Cobranca);
    void MontaBairros(bool Cobranca);
    void MontaLogradouros(bool Cobranca);
    void LogradouroEscolhido(bool Cobranca);
    void MostraLogradouro(bool Cobranca);
    void BtnLogradouroClick(bool Cobranca);
    void chkDomicilioClick();
    void LimpaEnderecoCobranca();
    void CopiaResidenciaParaCobranca();

    // ---- ufrmCadContratoDatas.cpp ----
    void LigaDatas();
    void edtContratoPlanoExit();
    void cbbPlanoChange();
    void cbbPlanoClick();
    void edtAquisicaoExit();
    void edtCarenciaExit();
    void btnJazigoClick();
    // The plot finder locked to the contract's place: the plot picked (0 when OK without one), nullopt
    // when no place is chosen (said, the place takes the focus) or the finder was cancelled.
    std::optional<int> EscolheJazigoDoLocal();
    bool PlanoEscolhido(const char* coluna) const;
    // "Data Definição" is required while the contract has a plot; its caption says so.
    void MarcaDataDefinicao();

    // ---- ufrmCadContratoComandos.cpp ----
    void MontaPaginasDeDetalhe();
    void MontaMenus();
    void MensagensClick();
    void HistoricoContratoClick();
    // A command whose routine is not built yet: disabled, with the hint "Em construção".
    void EmConstrucao(QObject* comando);
    void MantemEmConstrucao();

    // ---- ufrmCadContratoMensagens.cpp ----
    // On each load: the contract's messages still to be shown again, when it has any (not while
    // inserting), and the overdue plan fees of the linked plan contract.
    void MontaMensagensContrato();
    void MontaMensagemPendenciaContratoObrim();

    // ---- ufrmCadContratoTransferencia.cpp ----
    // A contract is loaded: the list query is open on a row, and no new contract is being typed.
    bool ContratoCarregado() const;
    // For a command that acts on the loaded contract: true when there is one; otherwise says why the
    // command cannot run.
    bool ExigeContrato();
    void TransferenciaDeConcessao(bool emVida);
    void TermoDeTransferenciaClick();
    void NotificaoExtrajudicial1Click();

    // ---- ufrmCadContratoCarne.cpp: the booklet prints of the "Imprimir" menu ----
    void impCarneClick();
    void CarndeVenda1Click();
    // Shows the print window of class `classe` modally, owned by this window, with `codigo` written
    // into its edit `edit`.
    void AbreImpressaoDeCarne(const char* classe, const char* edit, const QString& codigo);

    // ---- ufrmCadContratoSatelites.cpp ----
    // Builds the page when it is one of the satellite pages; false otherwise.
    bool MontaPaginaSatelite(QWidget* pagina);
    void PaginaSateliteMostrada(QWidget* pagina);
    QPushButton* BotaoDaPagina(QWidget* pagina, const char* nome, const char* texto, void (TfrmCadContrato::*acao)());
    // The loaded contract's key, 0 without one.
    int ContratoDasPaginas() const;
    void MontaProcuradorContrato();
    void IncluiProcurador(bool substituto);
    void btnAddProcuradorClick();
    void btnRemoverProcuradorClick();
    void btnSubstitutoClick();
    void MontaJazigoAlugado();
    void btnAdicionarAlugClick();
    void btnRemovAlugClick();
    void AtualizaJazigoAlugado(int idJazigoAlugado, bool empresta);
    void MontaObservacoes();
    void PedeObservacao(const QString& titulo, const QString& pergunta, int tipo);
    void btnIncluiObsClick();
    void btnCobrancaClick();
    void btnExcluiObsClic();
    void InsereObservacao(const QString& texto, int tipo);
    void ExcluiObservacao(int idMensagemContrato);
    void ListaAnexosContrato();
    void btnAddClick();
    void Visualizar1Click();
    void btnRemoverAnexoClick();
    QTreeWidget* lsvProcurador = nullptr;
    QTreeWidget* lsvJazigoAlugado = nullptr;
    QTreeWidget* lsvObservacoes = nullptr;
    QTreeWidget* lsvAnexos = nullptr;

    // ---- ufrmCadContratoFalecidos.cpp ----
    void MontaPaginaFalecidos(QWidget* pagina);
    void MontaFelecidosContrato();
    void cbbFalecidoClick();
    void MontaHistoricoFalecido();
    void Eventos1Click();
    QComboBox* cbbFalecido = nullptr;
    QTreeWidget* lvHistoricoFalecido = nullptr;

    // ---- ufrmCadContratoVendaJazigo.cpp: the plot sale, its releases and the promotional migration ----
    // Connects the page's "Lançar Venda de Jazigo" button; false for any other button.
    bool LigaVendaJazigo(QPushButton* botao);
    void btnGeraVendaClick();
    void LancaVendaEFatura(int idItem, int idForma, int Qtd, int idFuncionario, int idParcelamento, qrv::Money Valor,
                           qrv::Money Desconto, qrv::Money Entrada, qrv::Money vlParcelaAdianta, qrv::Money vlComissao,
                           bool ComEntrada, const QString& Data, const QString& DataEntrada, const QString& DataVenda,
                           bool flIndicacao, const QString& NomeIndicador, const QString& CPFIndicador);
    void GravaComissoesDaVenda(qrv::db::Connection& con, qint64 idVenda, int idItem, int idFuncionario, int idFilial,
                               int idLocal, const QVariant& dtVenda, const qrv::contratos::ValoresDaVenda& valores,
                               qrv::Money vlComissao, bool flIndicacao, const QString& NomeIndicador, const QVariant& cpf);
    // The branch of the contract's cemetery place (0 without one).
    int FilialDoLocal() const;
    QString TipoDeJazigoDoItem(int idItem) const;
    void LiberarDescontoVendaJazigo1Click();
    void LiberarVencimentoEntrada1Click();
    void GravaLiberacao(bool percentual, const QVariant& prDesconto, const QVariant& vlDesconto, bool liberaEntrada,
                        const QString& historico, const QString& sucesso);
    void MigracaoPromocional(int idTipo);
    void MigracaoParticularAssociadoJazigoPromocional(qint64 Venda, int idTipo);
    QPushButton* btnGeraVenda = nullptr;

    // ---- Status and documents (ufrmCadContratoStatus.cpp, ufrmCadContratoImpressoes.cpp) ----
    void LigaStatusEImpressoes();
    // The contract's record read again from the database after a write of its own.
    void RecarregaContrato();
    void MudaStatusClick(bool ativar);
    void DistratodeContrato1Click();
    void impContratoClick();
    void mniProcuraoClick();
    void Regulamento1Click();
    void DeclaraodeConcessodeJazigo1Click();
    void RecibodePagamento1Click();
    void Fatura1Click();
    void lvHistoricoFalecidoDblClick();
    // `arquivo` of Relatorios/ loaded into frxDocumento with `dados` as data set `nome`, then shown.
    void MostraDocumento(const QString& arquivo, const QString& nome,
                         const std::shared_ptr<qrv::report::DataSet>& dados);

    // ---- Invoice pages, booklets and releases (ufrmCadContratoFaturas.cpp, ufrmCadContratoCarne.cpp) ----
public:
    // Both invoice lists keep each row's invoice key in column 0 under Qt::UserRole (qint64); the
    // plot-sale rows also carry their TFaturaJazigo (contracts/FaturaJazigo.h).
    QTreeWidget* lsvFaturasJazigo = nullptr;
    QTreeWidget* lsvFaturasManutencao = nullptr;
    QComboBox* cmbVendaJazigo = nullptr;
    QComboBox* cbbCarnes = nullptr;
    QCheckBox* ChbFaturasAbertas = nullptr;
    QCheckBox* chkAbertasManutencao = nullptr;
    QCheckBox* chkMarcarTodosJazigo = nullptr;
    QCheckBox* chkMarcarTodosManutencao = nullptr;
    QPushButton* btnOpcoesFaturaJazigo = nullptr;
    QPushButton* btnOpcoesFaturaManutencao = nullptr;
    QLabel* lblCountFaturasJazigo = nullptr;
    QLabel* lblCountFaturasManutencao = nullptr;
    QMenu* popOpcoesFatura = nullptr;
    QMenu* popOpcoesFatCarne = nullptr;
    QTreeWidget* lvDescontos = nullptr;
    // Sub-item indexes (column - 1) of the hidden and tested columns, set by each fill.
    int ncoldtVencimentoJaz = 0, ncoldtPagoJaz = 0, ncolNossoNumeroJaz = 0, ncolIdBoletoJaz = 0, ncolidDebitoJaz = 0,
        ncolIdRecorrenciaJaz = 0, ncolIDBancoBoletoJaz = 0, ncolIdBancoDebitoJaz = 0;
    int ncoldtVencimentoMan = 0, ncoldtPagoMan = 0, ncolNossoNumeroMan = 0, ncolIdBoletoMan = 0, ncolidDebitoMan = 0,
        ncolIdRecorrenciaMan = 0, ncolIDBancoBoletoMan = 0, ncolIdBancoDebitoMan = 0;

    void MontaFaturasManutencao();
    void MontaFaturasJazigo();
    void MontaVendasJazigo();
    void MontaCarneContrato();
    void MontaDescontosContrato();
    void LancaFaturaCarne(const QString& cdRefInicio, const QString& cdRefFinal, int idValor, int idTipo);
    void LiberaParcelaUnica(int idCarneL, int Porcentagem);

private:
    // Builds the invoice pages and the discount box of "Outros Dados"; false for any other page.
    bool MontaPaginaDeFaturas(QWidget* pagina);
    // Connects a command of these pages or menus by its name; false when it is not one of them.
    bool LigaComandoDeFaturas(QObject* comando);
    bool LigaLinkDePagamento(QAction* comando);
    void MenuDaPaginaDeFaturas(QWidget* pagina, QMenu* menu);
    void PaginaDeFaturasMostrada(QWidget* pagina);
    void tbsFaturaJazigoShow();
    void tbsFaturasManutencaoShow();
    void cmbVendaJazigoChange();
    void btnLancarFaturasClick();
    void N11Click();
    void IncluirParcelasNoCarneClick();
    void AlterarVencimentoFaturas1Click();
    void MenuItem3Click();
    void AlteraVencimentos(QTreeWidget* lista, bool jazigo);
    // The charges of both pages (ufrmCadContratoCobrancas.cpp): "Gerar Boletos" / "Gerar Boleto",
    // "Cancelar Boleto", "Cancelar Débito Automático" (plot / maintenance) and the slip prints.
    void GerarBoleto1Click();
    void GerarBoleto2Click();
    // The register's checks of the payer's branch, street and bank, then the batch of the ticked rows.
    void GeraBoletosDaPagina(bool jazigo, const qrv::boleto::PagadorDoLote& pagadorDaPagina);
    // The bank chosen on the contract page, else the payer's branch's.
    int BancoDaGeracao(int idFilialDoPagador) const;
    void BoletodeVenda1Click();
    void BoletodeManuteno1Click();
    // The ticked rows' slips of the page printed through the slip window `Janela`.
    template <class Janela>
    void ImprimeBoletosMarcados(bool jazigo);
    void CancelarBoleto1Click();
    void CancelarBoleto2Click();
    void CancelarDbitoAutomtico1Click();
    void MenuItem8Click();
    // "Cancelar Recorrência" of the plot-sale (jazigo) or maintenance page.
    void CancelaRecorrenciaDaPagina(bool jazigo);
    void CancelarRecorrncia1Click() { CancelaRecorrenciaDaPagina(true); }
    void MenuItem10Click() { CancelaRecorrenciaDaPagina(false); }
    void ParcelUnicaClick();
    void LiberarLanamentoManutenaoSemDefinio1Click();
    void btnRemoverClick();
    int CarneEscolhido() const;
    void FiltrosDoContrato();
    int idContratoDasFaturas = -1;  // the contract the filters were last set for

    // Snapshot of the tracked controls for the next change text.
    void NovaFotografia();

    std::unique_ptr<Ui::FormContrato> ui;
    std::unique_ptr<Ui::FormContratoTitular> uiTitular;
    std::unique_ptr<Ui::FormContratoEnderecos> uiEnderecos;
    // The plan list's rows (flExigeJazigo, flAssociado, dtDesativado, flPlanoFuncionario, flPreventivo).
    qrv::db::Query qryPlano;
    QList<QObject*> m_emConstrucao;
};
