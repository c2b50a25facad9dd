# Scenes that cannot be loaded whole fail the run with one error line and exit 2: the first scene
# does not run, a later one (loaded by the game) and a scene with a part left out leave the run
# going on. Each case runs over a
# copy of the shipped content with one scene file broken.
set(broken_content ${CMAKE_CURRENT_BINARY_DIR}/broken-content)
file(REMOVE_RECURSE ${broken_content})
file(READ ${PROJECT_SOURCE_DIR}/content/scenes/sample.scene.json sample_scene)
string(SUBSTRING "${sample_scene}" 0 300 sample_cut)
file(READ ${PROJECT_SOURCE_DIR}/content/scenes/menu.scene.json menu_scene)
string(SUBSTRING "${menu_scene}" 0 300 menu_cut)

# name | content copy | scene file | its text (REMOVE: none) | runner arguments | error line
set(broken_scene_cases
  "first_truncated|a|sample|CUT_SAMPLE|--scene,sample|scenes/sample.scene.json: .*parse error"
  "first_not_a_document|a|demo|{\"objects\": 5}|--scene,demo|scenes/demo.scene.json: expected an .objects. list"
  "first_not_an_object|a|truss-visualiser|[1, 2]|--scene,truss-visualiser|scenes/truss-visualiser.scene.json: "
  "first_missing|a|preview|REMOVE|--scene,preview|Could not read scene .preview.: .*not found"
  "build_index_0_truncated|b|boot|CUT_SAMPLE||scenes/boot.scene.json: .*parse error"
  "later_truncated|c|menu|CUT_MENU|--scene,boot|scenes/menu.scene.json: .*parse error"
  "part_unknown_component|a|collider-sync|{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchPart\"}]}, {\"name\": \"B\"}]}|--scene,collider-sync|objects.0..components.0.: unknown component type .NoSuchPart."
  "part_missing_template|a|menu|{\"objects\": [{\"name\": \"B\"}, {\"template\": \"templates/none.template.json\"}]}|--scene,menu|objects.1..template: .*none.template.json")
foreach(copy a b c)
  file(COPY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${broken_content}/${copy})
endforeach()
foreach(case ${broken_scene_cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 copy)
  list(GET fields 2 scene)
  list(GET fields 3 text)
  list(GET fields 4 arguments)
  list(GET fields 5 error)
  string(REPLACE "," ";" arguments "${arguments}")
  set(file ${broken_content}/${copy}/scenes/${scene}.scene.json)
  if(text STREQUAL "REMOVE")
    file(REMOVE ${file})
  elseif(text STREQUAL "CUT_SAMPLE")
    file(WRITE ${file} "${sample_cut}")
  elseif(text STREQUAL "CUT_MENU")
    file(WRITE ${file} "${menu_cut}")
  else()
    file(WRITE ${file} "${text}")
  endif()
  softcar_expect_exit(NAME softcar.broken_scene.${name} EXPECT 2 ERROR "${error}"
    COMMAND $<TARGET_FILE:softcar> --headless --content ${broken_content}/${copy} ${arguments} --seconds 3
      --data-dir ${CMAKE_CURRENT_BINARY_DIR}/broken_scene.${name}.data)
endforeach()
