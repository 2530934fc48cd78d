# The desktop entry's lines from made-up catalogues: English untranslated,
# every other language where its text differs, in the catalogues' order,
# escaped as desktop entries escape.
# Usage: cmake -DSOURCE_DIR=… -DWORK_DIR=… -P desktop_lines_test.cmake
include(${SOURCE_DIR}/packaging/desktop_lines.cmake)

function(catalogue code json)
    file(WRITE ${WORK_DIR}/${code}.json "${json}")
endfunction()
function(expect key expected)
    feldvista_desktop_lines(lines Comment ${key} ${ARGN})
    if(NOT lines STREQUAL expected)
        message(SEND_ERROR "${key}: got\n${lines}\ninstead of\n${expected}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
catalogue(de [=[{"a.b": "Wellenfeld, zum Rumspielen", "a.same": "Zelvaro", "a.escaped": " A\\B\tC\nD; E"}]=])
catalogue(en [=[{"a.b": "Wave field, to play around with", "a.same": "Zelvaro", "a.escaped": "plain"}]=])
catalogue(es [=[{"a.b": "Wave field, to play around with"}]=])
catalogue(fr [=[{"a.b": "Champ d'onde, pour s'amuser"}]=])
set(all ${WORK_DIR}/de.json ${WORK_DIR}/en.json ${WORK_DIR}/es.json ${WORK_DIR}/fr.json)

expect(a.b "Comment=Wave field, to play around with\nComment[de]=Wellenfeld, zum Rumspielen" ${WORK_DIR}/de.json
       ${WORK_DIR}/en.json)
# Spanish as English is left out; French follows German.
expect(a.b
       "Comment=Wave field, to play around with\nComment[de]=Wellenfeld, zum Rumspielen\nComment[fr]=Champ d'onde, pour s'amuser"
       ${all})
# The same in every language: English's line alone; a catalogue without the key is left out.
expect(a.same "Comment=Zelvaro" ${all})
expect(a.escaped "Comment=plain\nComment[de]=\\sA\\\\B\\tC\\nD; E" ${all})
