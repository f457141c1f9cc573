# Old widget short names used as C++ identifiers -> names that say what the
# thing is (perl -pi, word boundaries). Texts in double quotes (objectName
# strings, captions) are left as they are.
BEGIN {
  %map = (
    # members
    m_btCancel => 'm_cancelButton', m_btOk => 'm_okButton', m_btSearchCancel => 'm_searchCancelButton',
    m_btSearchOk => 'm_searchOkButton', m_btSearchTwV => 'm_twinSearchButton',
    m_cbData => 'm_dataBox', m_cbDelete => 'm_deleteOldBox', m_cbFrequency => 'm_frequencyBox',
    m_cbFta => 'm_ftaBox', m_cbGroupsep => 'm_groupSeparatorBox', m_cbLog => 'm_writeLogBox',
    m_cbProvider => 'm_providerBox', m_cbRadio => 'm_radioBox', m_cbSat => 'm_satelliteBox',
    m_cbTv => 'm_televisionBox', m_cbType => 'm_typeBox', m_cbbSort => 'm_twinSortBox',
    m_edSearch => 'm_searchEdit', m_gbGroupBy => 'm_groupByBox', m_gbImport => 'm_importBox',
    m_imCheetah => 'm_animationLabel', m_lbGroupSep => 'm_groupSeparatorLabel',
    m_lbSearch => 'm_searchLabel', m_lbSummary => 'm_summaryLabel', m_lbVersion => 'm_versionLabel',
    m_miAbout => 'm_aboutAction', m_miAppend => 'm_appendAction', m_miBackup => 'm_backupAction',
    m_miCheckVdr => 'm_checkVdrAction', m_miClose => 'm_closeAction', m_miCopy => 'm_copyAction',
    m_miCut => 'm_cutAction', m_miDvb => 'm_dvb2000Action', m_miExpVdr => 'm_exportOldVdrAction',
    m_miExport => 'm_exportMenu', m_miFindNext => 'm_findNextAction',
    m_miFindPrevious => 'm_findPreviousAction', m_miKaffeine => 'm_kaffeineAction',
    m_miNew => 'm_newAction', m_miOpen => 'm_openAction', m_miOpenSorted => 'm_openSortedAction',
    m_miPaste => 'm_pasteAction', m_miQuit => 'm_quitAction', m_miRedo => 'm_redoAction',
    m_miRemSource => 'm_sourceMenu', m_miRemove => 'm_removeMenu', m_miSave => 'm_saveAction',
    m_miSaveAs => 'm_saveAsAction', m_miSearch => 'm_searchAction', m_miUndo => 'm_undoAction',
    m_miUpdate => 'm_updateAction', m_pcMain => 'm_pages', m_rbDontSort => 'm_keepOrderButton',
    m_rbSort => 'm_sortButton', m_sbPanels => 'm_statusPanels', m_tbClose => 'm_closeButton',
    m_tbCollapse => 'm_collapseButton', m_tbCopy => 'm_copyButton', m_tbCut => 'm_cutButton',
    m_tbExpand => 'm_expandButton', m_tbOpen => 'm_openButton', m_tbPaste => 'm_pasteButton',
    m_tbRedo => 'm_redoButton', m_tbSave => 'm_saveButton', m_tbSaveAs => 'm_saveAsButton',
    m_tbSearch => 'm_searchButton', m_tbTop => 'm_toolBar', m_tbUndo => 'm_undoButton',
    m_tsExpert => 'm_expertPage', m_tsInfo => 'm_infoPage', m_tsTwinview => 'm_twinPage',
    m_tvMain => 'm_mainTree', m_tvProblems => 'm_problemTree', m_tvTwin => 'm_twinTree',
    # fields, locals, parameters
    btSearchTwV => 'twinSearchButton', cbPol => 'polarisationBox', cbSource => 'sourceBox',
    cbSourceExp => 'expertSourceBox', cbbSort => 'twinSortBox', edChanId => 'channelIdEdit',
    edFrequencyExp => 'expertFrequencyEdit', edKind => 'kindEdit', edName => 'nameEdit',
    edNameExp => 'expertNameEdit', edNit => 'nidEdit', edNumber => 'numberEdit', edPcr => 'pcrEdit',
    edProvider => 'providerEdit', edProviderExp => 'expertProviderEdit', edRad => 'radioPidEdit',
    edSearch => 'searchEdit', edShort => 'shortNameEdit', edShortExp => 'expertShortNameEdit',
    edSid => 'sidEdit', edSource => 'sourceEdit', edSymbolrateExp => 'expertSymbolRateEdit',
    edTeletext => 'teletextEdit', edTid => 'tidEdit', edType => 'typeEdit', edVid => 'videoPidEdit',
    imDolby => 'dolbyIcon', imEncrypted => 'encryptedIcon', imMulti => 'multiIcon',
    imTeletext => 'teletextIcon', lbEdEncryption => 'encryptionLabel', lbEdLanguage => 'languageLabel',
    lbEdTimers => 'timersLabel', lbHDTV => 'hdtvLabel', lbNumber => 'numberLabel', lbPower => 'poweredByLabel',
    lbQtUrl => 'qtUrlLabel', lbUrl => 'urlLabel', lbVdr => 'vdrLabel', miRemSource => 'sourceMenu',
    miRemove => 'removeMenu', pcExpert => 'expertTabs', pcMain => 'pages',
    piAutoSort => 'canSortGroup', piCopy => 'canCopy', piCut => 'canCut', piCutChOnly => 'canCutChannels',
    piDelete => 'canDelete', piMoveTo => 'canMoveTo', piNewChannel => 'canAddChannel',
    piNewGroup => 'canAddGroup', piPaste => 'canPaste', piPasteChOnly => 'canPasteChannels',
    piSplit => 'canSplit', piUniqueChannel => 'canMakeUnique', sbMain => 'statusBarWidget',
    sgAudio => 'audioGrid', sgDolby => 'dolbyGrid', tvMain => 'mainTree', tvTwin => 'twinTree',
    tvTwinCompare => 'compareTwinNodes',
    m_rgIn => 'm_searchInBox', m_rgMatch => 'm_matchBox', m_rgStart => 'm_startBox', m_rgSortBy => 'm_sortByBox',
    m_gifAnimTimer => 'm_animationTimer', m_ilAbout => 'm_animationFrames', m_frmAbout => 'm_aboutDialog',
    m_frmSort => 'm_sortedOpenDialog', m_frmUpdate => 'm_updateDialog', m_frmSearch => 'm_searchDialog',
    m_cgType => 'm_typeBox', m_cgTypeTv => 'm_typeTvBox', m_cgTypeRadio => 'm_typeRadioBox',
    m_cgTypeOther => 'm_typeOtherBox', m_rgPay => 'm_payBox', m_rgPayFree => 'm_freeOnlyButton',
    m_rgPayAll => 'm_payAllButton', m_btnOk => 'm_okButton', m_btnCancel => 'm_cancelButton',
    pnAbout => 'aboutPanel', pnHeader => 'headerLabel', pnTwinview => 'twinFrame', stSource => 'sourceStack',
  );
  $re = join '|', sort { length($b) <=> length($a) } keys %map;
  $re = qr/\b($re)\b/;
}
s/("(?:[^"\\]|\\.)*")|$re/defined $1 ? $1 : $map{$2}/ge;
