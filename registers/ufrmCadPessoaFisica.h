#pragma once
// "Cadastro de Pessoas Físicas": the natural persons of the person record, with their documents,
// contacts, birth place and the civil-status, profession, retirement and religion lists, each with
// its own register as a picker; "Último Desejo" opens the last wishes of the person being altered.
//
// Other registers pick a holder, buyer or signatory here (AbreSeletor, registers/Seletores.h): they
// set Inclui (start inserting; with IncluiTitular the stricter rules of a buyer), or ChaveID with
// LocalizaID (the first list holds only that person). On OK the person's key is in ChaveEscolhida()
// and the death-date edit EdtDtFalecimento can be read.
#include "records/tbgPessoa.h"
#include "registers/ufrmCadPessoa.h"

#include <functional>
#include <memory>

namespace Ui {
class FormPessoaFisica;
}

class TfrmCadPessoaFisica : public TfrmCadPessoa {
    Q_OBJECT
public:
    explicit TfrmCadPessoaFisica(QWidget* parent = nullptr);
    ~TfrmCadPessoaFisica() override;

    bool IncluiTitular = false;
    // Keys the data page's lists select; 0: none.
    int idGenero = 0;
    int idEstadoCivil = 0;
    int idProfissao = 0;
    int idCidadeNascimento = 0;
    int idReligiao = 0;
    int idTipoAposentadoria = 0;

    QLineEdit* EdtNmPessoa;
    QLineEdit* EdtDtFalecimento;

protected:
    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtGravaClick() override;

    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetFields() override;
    void Foco() override;

    // Leaving the CPF edit with a CPF typed: a valid one is checked against the register, an invalid
    // one is refused and emptied.
    void EdtCdCPFExit();

private:
    void MontaGenero();
    void MontaEstadoCivil();
    void MontaProfissao();
    void MontaTipoAposentadoria();
    void MontaReligiao();
    void MontaEstadoNascimento(int idEstado);
    void MontaCidadeNascimento(int idCidade);
    void RetornaCidadeNascimento();
    // The retirement type is chosen only for a profession whose name holds "aposent"; `limpa`
    // selects its first item when it becomes unavailable.
    void HabilitaTipoAposentadoria(bool limpa);
    void cmbProfissaoChange();
    void VerificaCPFExistente();
    void btnUltimoDesejoClick();
    // Opens the register T as a picker; on OK sets `chave` and refills the list (`remonta`).
    template <class T>
    void EscolheNaLista(int& chave, const std::function<void()>& remonta);
    // The person as the data page shows it.
    qrv::registros::pessoas::DadosDaPessoa DadosDaTela() const;
    // Fills a list of a reference table (key and name columns) in name order, with `primeiro` as a
    // first item of key 0 (none when empty), and selects the item of `selecionada`.
    void MontaReferencia(QComboBox* cbb, const QString& tabela, const QString& chave, const QString& nome,
                         const QString& primeiro, int selecionada);

    std::unique_ptr<Ui::FormPessoaFisica> ui;
};
