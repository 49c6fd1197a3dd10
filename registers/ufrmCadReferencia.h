#pragma once
// TfrmCadReferencia: the register window of a small reference table, driven by its description
// (DescricaoDeReferencia): the procedures, the list query with its first-list size and
// search columns, the grid, the fields of the data page and the checks before saving. A register is a
// thin class that lays its Designer form on the data page and calls Prepara():
//
//   TfrmCadCartorio::TfrmCadCartorio(QWidget* parent) : TfrmCadReferencia(parent) {
//       MontaDados(ui);
//       Prepara(DescricaoDe("TfrmCadCartorio"));
//   }
#include "app/windows/ufrmCad_SP.h"
#include "registers/DescricaoDeReferencia.h"

class TfrmCadReferencia : public TfrmCad_SP {
    Q_OBJECT
public:
    const qrv::registers::DescricaoDeReferencia& Descricao() const { return *m_descricao; }
    // The name control (the first field of the description).
    QWidget* CampoNome() const;

protected:
    explicit TfrmCadReferencia(QWidget* parent = nullptr);
    // Takes the description: search items, procedures (their parameters come with them), operation codes.
    void Prepara(const qrv::registers::DescricaoDeReferencia& descricao);

    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    // The duplicate-name check and the required fields, then the save.
    void tbtGravaClick() override;
    // A radio group starts without a choice.
    void tbtIncluiClick() override;

private:
    // A field's control on the data page.
    QWidget* Controle(const qrv::registers::CampoDeReferencia& campo) const;
    QString TextoDoNome() const;
    QString ColunaDoCampo(const qrv::registers::CampoDeReferencia& campo) const;
    void PreencheParametros(qrv::db::StoredProc& sp);
    QString CondicaoDaBusca();
    // Refuses a name another row already has (letter case and accents ignored).
    bool NomeRepetido();
    bool CamposValidos();

    const qrv::registers::DescricaoDeReferencia* m_descricao = nullptr;
    QString m_nomeCarregado;  // the name as the record had it when its data was loaded
};
