#pragma once
// TfrmParametros: the slip settings of the cemetery's own accounts, per company. The "Bradesco" tab
// holds the account whose slips GeraBoletoBradescoQuorvanel makes; the "Santander" tab the Santander
// account with its PIX key. Each setting is a row of cntParametro named
// "<the account's prefix and the company> - <field>", read and written through TfrmParametrosPai.
//
// A tab shows one company at a time: choosing the company loads its rows (defaults where a row or a
// value is missing), the placeholder clears the tab. "Salvar" writes every field of the tab shown,
// all of them in one transaction; a company must be chosen, the masked fields must be complete or
// empty, "Espécie Doc." and "Aceite:" must have an item, and a ticked "Utilizar Pix" needs the kind
// and the key. Typing that was not saved is not dropped (another company, closing) without a question.
#include "app/windows/ufrmParametrosPai.h"

#include <QList>
#include <memory>
#include <vector>

namespace Ui { class TfrmParametros; }
class QComboBox;
class QGroupBox;
class QCheckBox;
class QLineEdit;
class TIntegerEdt;

class TfrmParametros : public TfrmParametrosPai {
    Q_OBJECT
public:
    explicit TfrmParametros(QWidget* parent = nullptr);
    ~TfrmParametros() override;

protected:
    void FormShow() override;
    void btnSalvarClick() override;
    void ParametrosGravados() override;
    bool FormCloseQuery() override;

private:
    // An item of an "Espécie Doc." list: its text ("DM - Duplicata Mercantil") and number.
    struct EspecieDoc {
        const char* texto;
        int numero;
    };
    // The controls of one tab and what sets the two accounts apart.
    struct AbaDeConta {
        QString banco;                    // "BRADESCO", "SANTANDER": in the rows' prefix
        QComboBox* cbbEmpresa = nullptr;
        TIntegerEdt* edtCodEmpresa = nullptr;
        QLineEdit* edtLocalPagamento = nullptr;
        QLineEdit* edtCedente = nullptr;
        QLineEdit* edtEnderecoCedente = nullptr;
        QLineEdit* edtCNPJCedente = nullptr;
        QLineEdit* edtAgencia = nullptr;
        QLineEdit* edtConta = nullptr;
        QLineEdit* edtCodCedente = nullptr;  // Bradesco only
        QLineEdit* edtConvenio = nullptr;    // Santander only
        QLineEdit* edtCarteira = nullptr;
        QComboBox* cbbEspecieDoc = nullptr;
        QComboBox* cbbAceite = nullptr;
        QList<QLineEdit*> edtInstrucoes;
        const std::vector<EspecieDoc>* especies = nullptr;
        int empresaMostrada = -1;         // index of the company combo the tab shows
        bool alterada = false;            // something typed since it was loaded or saved
    };

    static const std::vector<EspecieDoc>& EspeciesBradesco();
    static const std::vector<EspecieDoc>& EspeciesSantander();

    static AbaDeConta MontaAba(QWidget* pagina, const QString& banco, int linhasDeInstrucao,
                               const std::vector<EspecieDoc>& especies);
    void MontaEmpresas();
    void LimpaBradesco();
    void LeBradesco();
    void GravaBradesco();
    void LimpaSantander();
    void LeSantander();
    void GravaSantander();

    // What both tabs share.
    void MontaCombos(AbaDeConta& aba);
    void LigaAlteracoes(AbaDeConta& aba);
    void Limpa(AbaDeConta& aba);
    void Le(AbaDeConta& aba);
    void EmpresaEscolhida(AbaDeConta& aba);
    // "Salvar" on the tab: false, after telling the user and moving the focus, when it cannot be saved.
    bool PodeGravar(AbaDeConta& aba);
    QString Nome(const AbaDeConta& aba, const QString& campo) const;
    QVariant Le(const AbaDeConta& aba, const QString& campo, const QVariant& padrao, TTipoParametro tipo);
    void Grava(const AbaDeConta& aba, const QString& campo, const QVariant& valor, TTipoParametro tipo);
    void GravaTexto(const AbaDeConta& aba, const char* campo, const QLineEdit* edt);
    void GravaEspecieEAceite(const AbaDeConta& aba);
    void GravaInstrucoes(const AbaDeConta& aba);
    AbaDeConta& AbaMostrada();

    // PIX of the Santander tab.
    void UtilizarPixClick();
    void TipoDePixEscolhido();

    std::unique_ptr<Ui::TfrmParametros> ui;
    AbaDeConta m_bradesco;
    AbaDeConta m_santander;
    QCheckBox* chkUtilizarPix = nullptr;
    QGroupBox* rgPix = nullptr;
    QLineEdit* edtChavePix = nullptr;
    bool m_voltandoEmpresa = false;  // the company combo goes back to the company shown
};
