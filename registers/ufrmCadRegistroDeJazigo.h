#pragma once
// TfrmCadRegistroDeJazigo: what the plot register and the vertical-drawer register share. Both keep
// rows of the plot record (qrvJazigo, read through vwJazigo), the first the ordinary plots, the second
// the vertical drawers (flVertical 1), with a place, a type, a code, and a sector (wing) and block
// picked in lists. Choosing another place drops the sector and block picked; picking another sector
// drops the block.
//
// Deriving: set the window's controls with LigaControles in the constructor, fill "Localizar por"
// (code, place, sector, block, in this order), and give SetVisible and Foco.
#include "registers/ufrmCadDaEstrutura.h"

class QComboBox;

class TfrmCadRegistroDeJazigo : public TfrmCadDaEstrutura {
    Q_OBJECT
public:
    // The sector (wing) and block picked for the plot; 0 = none.
    int idSetor = 0;
    int idQuadra = 0;

protected:
    // What tells the two registers apart.
    struct Niveis {
        bool vertical;             // flVertical of the rows kept
        QString condicaoDoLocal;   // SQL condition on qrvLocal of the places offered ("" for all)
        QString tituloSetor;       // title of the sector picker
        QString tituloQuadra;      // title of the block picker
        QString semSetor;          // message of the block picker before a sector is picked
        bool localEmQualquerParte; // the search by place finds the name anywhere (else from its start)
    };
    TfrmCadRegistroDeJazigo(const Niveis& niveis, QWidget* parent = nullptr);

    void LigaControles(QComboBox* local, QComboBox* tipo, QLineEdit* codigo, QLineEdit* setor,
                       QAbstractButton* botaoSetor, QLineEdit* quadra, QAbstractButton* botaoQuadra);

    // Places (every one, or those of condicaoDoLocal) by name after "-- ESCOLHA UM LOCAL --".
    void MontaLocal();
    // Types of the register's kind by name after "-- ESCOLHA UM TIPO --"; only active ones while inserting.
    void MontaTipoJazigo();

    // The list query: vwJazigo J with its contract C, sector S, block Q, type T and place L, the rows of
    // the register's kind, by place and codes; at most 20 until a search, only ChaveID after a save or
    // while editing. Searches: the whole plot code, the place's name, the whole sector or block code.
    void MontaQry(bool PreencherCampos) override;

    void FormShow() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void tbtIncluiClick() override;


private:
    void PreencheProcedimento(qrv::db::StoredProc& sp);
    void LocalEscolhido();
    void EscolheSetor();
    void EscolheQuadra();

    Niveis m_niveis;
    QComboBox* m_local = nullptr;
    QComboBox* m_tipo = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_setor = nullptr;
    QLineEdit* m_quadra = nullptr;
};
