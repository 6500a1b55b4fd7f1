-- The clock, the task scheduler and the order of one world step.
local function mundoNuevo()
	local env = setmetatable({}, { __index = getfenv(0) })
	local W = compilar("motor/mundo", env)()
	ponerMetaVector(W.metaVector)
	local fallos = {}
	W.fallo = function(t)
		fallos[#fallos + 1] = t
	end
	return W, fallos
end

-- Steps until f() is true; the number of the step, or nil after `maximo`.
local function pasosHasta(W, dt, maximo, f)
	for i = 1, maximo do
		W.paso(dt)
		if f() then
			return i
		end
	end
	return nil
end

caso("el reloj empieza en 100 y solo avanza con paso", function()
	local W = mundoNuevo()
	igual(W.reloj, 100)
	W.paso(0.25)
	W.paso(0.5)
	igual(W.reloj, 100.75)
	igual(W.comun.os.clock(), 100.75, "os.clock de las reglas")
end)

caso("delay, defer y wait a pasos de 0.016 s", function()
	local casos = {
		-- name, start the task, step on which it must have finished
		{
			"delay 0.05 corre en el cuarto paso",
			function(W, marca)
				W.task.delay(0.05, marca)
			end,
			4,
		},
		{
			"delay 0 corre en el primer paso",
			function(W, marca)
				W.task.delay(0, marca)
			end,
			1,
		},
		{
			"defer corre en el primer paso",
			function(W, marca)
				W.task.defer(marca)
			end,
			1,
		},
		{
			"wait 0.05 dentro de una tarea",
			function(W, marca)
				W.task.spawn(function()
					W.task.wait(0.05)
					marca()
				end)
			end,
			4,
		},
		{
			"wait 0.016 vuelve en el primer paso",
			function(W, marca)
				W.task.spawn(function()
					W.task.wait(0.016)
					marca()
				end)
			end,
			1,
		},
	}
	for _, c in casos do
		local W = mundoNuevo()
		local hecho = false
		c[2](W, function()
			hecho = true
		end)
		igual(hecho, false, c[1] .. ": no corre al ponerla")
		igual(pasosHasta(W, 0.016, 10, function()
			return hecho
		end), c[3], c[1])
	end
end)

caso("wait 0 en un bucle vuelve una vez por paso", function()
	local W = mundoNuevo()
	local vueltas = 0
	W.task.spawn(function()
		while true do
			vueltas += 1
			W.task.wait(0)
		end
	end)
	igual(vueltas, 1)
	for i = 1, 5 do
		W.paso(0.016)
		igual(vueltas, 1 + i, "paso " .. i)
	end
	W.paso(0)
	igual(vueltas, 7, "también con dt 0")
end)

caso("wait devuelve lo pedido, no lo pasado", function()
	local W = mundoNuevo()
	local r = {}
	W.task.spawn(function()
		r[1] = W.task.wait()
		r[2] = W.task.wait(2)
	end)
	W.paso(0.3)
	igual(r[1], 0, "sin argumento")
	W.paso(5)
	igual(r[2], 2, "pidió 2")
end)

caso("wait fuera de una tarea es un error claro", function()
	local W = mundoNuevo()
	falla(function()
		W.task.wait(1)
	end, "dentro de una tarea")
	igual(W.dormidas(), 0, "nada quedó en cola")
end)

caso("spawn corre ya; defer y delay pasan los argumentos, nil incluido", function()
	local W = mundoNuevo()
	local vistos = {}
	W.task.spawn(function(a, b)
		vistos.spawn = { a, b }
	end, 1, 2)
	igual(vistos.spawn[2], 2, "spawn corre al momento")
	W.task.defer(function(a, b, c)
		vistos.defer = { a, b, c, select("#", a, b, c) }
	end, "x", nil, "z")
	W.task.delay(0.1, function(a, b)
		vistos.delay = { a, b }
	end, nil, 5)
	local tabla = { 1, 2, n = 2 }
	W.task.defer(function(...)
		vistos.tabla = { select("#", ...), ... }
	end, tabla)
	W.paso(0.2)
	igual(vistos.defer[1], "x")
	igual(vistos.defer[3], "z", "el nil no corta")
	igual(vistos.delay[2], 5)
	igual(vistos.tabla[1], 1, "una tabla llega como un solo valor")
	igual(vistos.tabla[2], tabla, "la misma tabla")
	-- A coroutine given to spawn is resumed, not wrapped.
	local co = coroutine.create(function(x)
		vistos.co = x
	end)
	igual(W.task.spawn(co, 9), co)
	igual(vistos.co, 9)
end)

caso("las tareas corren en el orden de la cola", function()
	local W = mundoNuevo()
	local orden = {}
	W.task.delay(0.02, function()
		orden[#orden + 1] = "tarde"
	end)
	W.task.defer(function()
		orden[#orden + 1] = "uno"
	end)
	W.task.delay(0, function()
		orden[#orden + 1] = "dos"
	end)
	W.paso(0.05)
	igual(table.concat(orden, ","), "tarde,uno,dos")
end)

caso("una tarea que vuelve a esperar conserva su puesto entre las que siguen dormidas", function()
	local W = mundoNuevo()
	local orden = {}
	for _, t in { { "a", 0 }, { "b", 0.05 }, { "c", 0 } } do
		W.task.spawn(function()
			while true do
				W.task.wait(t[2])
				orden[#orden + 1] = t[1]
			end
		end)
	end
	local pasos = {}
	for i = 1, 4 do
		table.clear(orden)
		W.paso(0.016)
		pasos[i] = table.concat(orden, ",")
	end
	igual(table.concat(pasos, " "), "a,c a,c a,c a,b,c")
	igual(W.dormidas(), 3)
end)

caso("una tarea que falla se informa y las demás siguen", function()
	local W, fallos = mundoNuevo()
	local siguio = false
	W.task.defer(function()
		error("tarea rota")
	end)
	W.task.defer(function()
		siguio = true
	end)
	W.paso(0.016)
	cierto(siguio, "la siguiente corrió")
	igual(#fallos, 1)
	cierto(string.find(fallos[1], "tarea rota", 1, true), "el error")
	cierto(string.find(fallos[1], "\n", 1, true), "con la traza")
end)

caso("orden de un paso", function()
	local W = mundoNuevo()
	local orden = {}
	local rs = W.servicio("RunService")
	rs.Heartbeat:Connect(function(dt)
		orden[#orden + 1] = "latido " .. dt
	end)
	rs.PreSimulation:Connect(function(dt)
		orden[#orden + 1] = "pre " .. dt
	end)
	W.antes = function(dt)
		orden[#orden + 1] = "antes " .. dt
	end
	W.dibujar = function(dt)
		orden[#orden + 1] = "dibujar " .. dt
		W.task.wait(0)
		orden[#orden + 1] = "dibujar sigue"
	end
	W.task.defer(function()
		orden[#orden + 1] = "tarea"
	end)
	W.paso(0.5)
	igual(table.concat(orden, ","), "pre 0.5,antes 0.5,latido 0.5,tarea,dibujar 0.5")
	table.clear(orden)
	W.dibujar = nil
	W.paso(0.5)
	igual(table.concat(orden, ","), "pre 0.5,antes 0.5,latido 0.5,dibujar sigue")
end)

caso("el perfil suma tareas, dibujo y manejadores", function()
	local W = mundoNuevo()
	W.perfil = {}
	W.servicio("RunService").Heartbeat:Connect(function() end)
	W.dibujar = function() end
	W.paso(0.016)
	cierto(W.perfil["(tareas dormidas)"], "tareas dormidas")
	cierto(W.perfil["(dibujar)"], "dibujar")
	local manejador = false
	for k in W.perfil do
		if string.find(k, "motor/prueba:%d+$") then
			manejador = true
		end
	end
	cierto(manejador, "la clave fuente:línea del manejador")
	W.perfil = nil
end)
