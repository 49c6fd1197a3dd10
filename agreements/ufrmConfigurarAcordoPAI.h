#pragma once
// "Fazer Acordo": the base of the agreement windows on the plan contracts of the sibling plan system.
// It chooses the contract (the code handed over in Coringa, or the plan-contract finder), checks that
// the user may make an agreement on it, and saves an agreement over the invoice rows a descendant
// lists (AcordoDoPlano). It has no controls of its own: the descendant builds them and hands them
// over with LigaControles. A list row: caption the invoice reference, data (Qt::UserRole of column 0)
// the invoice id, sub-items 0 to 3 the new due date, last payment deadline, commission due date and
// value as on-screen text, and the operation in sub-item IndexColunaOperacao (empty: left out,
// "DISPENSAR": waived, any other: taken in).
#include "agreements/AcordoDoPlano.h"
#include "app/windows/ufrmSimples.h"

#include <QDateTime>
#include <QMap>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmConfigurarAcordoPAI : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmConfigurarAcordoPAI(QWidget* parent = nullptr);
    ~TfrmConfigurarAcordoPAI() override;

    int idContrato = 0;
    int idPessoa = 0;
    int idStatusAdimplencia = 0;
    int idTipoAcordo = 0;
    int idStatusAcordo = 0;
    int idEventoContrato = 0;
    int idAcordo = 0;
    QDateTime dtAcordo;
    QDateTime dtLimiteVencimento;
    int idPessoaAcordo = 0;
    int idComissaoAcordo = 0;
    int IndexColunaOperacao = 0;
    QMap<int, QString> PFiliais;  // the branches the user may NOT see
    QString Telefone, NovoTelefone;

    // The contract choice ("&Outro Contrato"); also run when the window is shown.
    void btnOutroContratoClick();

protected:
    // The controls the base works with, built by the descendant.
    void LigaControles(QLineEdit* dtAcordo, QLineEdit* dsAcordo, QTreeWidget* lista, QPushButton* gravar,
                       QPushButton* outroContrato, QLabel* contrato);

    // Reads the agreement's status and kind and lists the invoices; false (after its message, with
    // the whole window disabled) when the window cannot be used.
    virtual bool PreparaJanela();
    virtual void MontaFaturas(bool /*IncluirFaturasPagas*/) {}
    // The branches the user sees, the user's current one selected (none when it is not among them).
    void MontaFiliais(QComboBox* ComboBox);
    // The agreement-making employees of the branch, the first one selected; empty for no branch.
    void MontaFuncionario(QComboBox* ComboBox, int idFilial);
    // Every control placed directly on the window except "&Outro Contrato".
    void HabilitaComponentes(bool Habilita);
    // Every control of the window, "&Outro Contrato" too.
    void DesabilitaJanela();
    // Validation and save; true when the agreement was saved.
    bool BtnGravarClick();
    // The text of the operation of a list row.
    QString OperacaoDaLinha(const QTreeWidgetItem* item) const;
    // The shared service object's hand-back text holds a contract code.
    bool CodigoRecebido() const;

    void FormShow() override;

    QLineEdit* EdtDtAcordo = nullptr;
    QLineEdit* EdtDsAcordo = nullptr;
    QTreeWidget* LSV = nullptr;
    QPushButton* BtnGravar = nullptr;
    QPushButton* btnOutroContrato = nullptr;
    QLabel* LblContrato = nullptr;
    std::optional<qrv::acordos::TipoDeAcordoDoPlano> TipoDeAcordo;

private:
    // After a refusal: the window closes when the code was handed over, else its controls are disabled.
    void RecusaContrato(bool codigoRecebido);
};
