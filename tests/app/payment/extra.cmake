# The payment tests load the emulated SAT device library from the build.
if(TARGET SAT_EMULADOR)
    add_dependencies(${area_target} SAT_EMULADOR)
endif()
